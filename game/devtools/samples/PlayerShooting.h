#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioSource;
class LineRenderer;
class Transform;
}  // namespace engine

namespace game::samples {

// The sample levels' laser rifle: a ray from the shot origin, a laser line drawn for half a shot, and the hit
// reported to whatever the struck object's parents answer "HitCallback" with.
class PlayerShooting : public engine::Behaviour
{
public:
    enum class WeaponMode
    {
        SEMI = 0,
        AUTO = 1
    };

    engine::Transform* shotOrigin = nullptr;
    engine::Transform* drawShotOrigin = nullptr;
    int shotMask = ~0;
    WeaponMode weaponMode = WeaponMode::AUTO;
    float RPM = 600.0f;
    float weaponRange = 100.0f;
    float bulletDamage = 10.0f;
    bool canShot = false;

    engine::LineRenderer* laserLine = nullptr;
    engine::AudioSource* gunAudio = nullptr;

    // Half the time between two shots at RPM.
    float HalfShotDuration() const { return 60.0f / RPM * 0.5f; }
    void Shoot();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    engine::Routine ShotEffect();

    float halfShotDuration = 0.05f;
    bool deadForGood = false;
};

}  // namespace game::samples
