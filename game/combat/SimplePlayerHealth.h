#pragma once
#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Template.h"
#include "engine/ui/Image.h"
#include "game/combat/HealthManager.h"
#include "game/framework/data/SkillTypeEnum.h"

#include <memory>
#include <string>

namespace game {

class BattleDataModel;
class HurtHUD;

// The player's damage receiver: hit points less defence, hurt sounds, the red overlay and the low-health loop; the
// lethal hit credits the killer by mode and either starts the revive or loses the battle. Every enable (battle start,
// revive) gives 3 s of invulnerability; it also applies the battle royale's circle and the healing skill.
class SimplePlayerHealth : public HealthManager
{
public:
    std::shared_ptr<engine::Template> hurtPrefab;  // the damage-direction marker, drawn by the HUD's markers
    float decayFactor = 0.8f;
    BattleDataModel* battleData = nullptr;
    bool _isLowHealth = false;
    engine::Ref<engine::AudioSource> _lowHealthSource;
    bool _isWuDi = false;
    bool isFirst = true;
    float alpha = 0.0f;
    float _chickenTimer = 0.0f;
    engine::Ref<engine::Image> damageOverlay;  // the HUD's red damage overlay
    engine::Ref<HurtHUD> hurtHUD;              // added when the rig wakes

    static constexpr float LowHealth = 30.0f;
    static constexpr float InvulnerableSeconds = 3.0f;
    static constexpr float OverlayStep = 0.4f;
    static constexpr float OverlayMax = 0.8f;
    static constexpr float CircleCheck = 0.2f;
    static constexpr float CircleDamage = 10.0f;

    using HealthManager::TakeDamage;
    void TakeDamage(int UID, engine::Vector3 location, engine::Vector3 direction, float damage,
                    engine::Collider* bodyPart, engine::SceneObject* origin, float headShotRatio) override;
    void TakeDamage(int UID, float damage, engine::SceneObject* origin) override;
    void UseSkill(SkillTypeEnum skillType);

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

private:
    BattleDataModel& Data();
    void UpdateLowHealth(float hp);
    void Die(int UID);
    std::string CreditKiller(int UID);
    void ChickenCheck();
    engine::Routine WUDI();
    engine::Routine NeedleSkill();
    void ShowEffect(const char* path, float closeAfter);
};

}  // namespace game
