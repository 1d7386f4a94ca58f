#pragma once
#include "engine/audio/AudioClip.h"
#include "game/combat/HealthManager.h"

namespace engine {
class RectTransform;
}

namespace game::samples {

// A shooting-range target on a hinge: it flips down when killed and up when revived. A boss target has a health
// bar and takes full hits until it falls.
class TargetHealth : public HealthManager
{
public:
    static constexpr float FlipSpeed = 360.0f;  // degrees a second about the hinge

    bool boss = false;
    engine::AudioClipPtr toggleSound;
    float targetRotation = 0.0f;  // degrees about the hinge: 0 up, -90 flat
    float health = 100.0f;
    float totalHealth = 100.0f;
    engine::RectTransform* healthBar = nullptr;
    float originalBarScale = 100.0f;  // the bar's width at full health

    void Kill();
    void Revive();

    using HealthManager::TakeDamage;
    void TakeDamage(int UID, engine::Vector3 location, engine::Vector3 direction, float damage,
                    engine::Collider* bodyPart, engine::SceneObject* origin, float headShotRatio) override;

protected:
    void Update() override;

private:
    void ShowBar(bool visible);
    void SetBarWidth();
    void PlayToggle();

    float hingeAngle = 0.0f;  // where the target stands now
};

}  // namespace game::samples
