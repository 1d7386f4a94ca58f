#pragma once
#include "engine/anim/Animator.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Template.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/ui/RectTransform.h"
#include "game/combat/HealthManager.h"

#include <memory>
#include <string>

namespace game {

class AudioEvent;
class HealthBillboardManager;
class MonsterAgent;
class SportPlayerInfo;

// Health of every AI body. A zombie (_isEnemy false, minions included) shows a plain bar, plays hit reactions and
// dies when its tree's dying task calls MonsterAgent::Death. A bot (_isEnemy true) shows its participant's name and
// flag, is invulnerable for a moment after spawning, tells its tree about each hit and dies inside TakeDamage.
// After a death the mode decides: revive (team, one-on-one and death matches), a replacement (battle royale), or
// nothing; the body is removed 4 s after its death.
class ZombieHealth : public HealthManager
{
public:
    static constexpr float RunawayHealth = 20.0f;
    static constexpr float BloodSeconds = 0.5f;

    float health = 0.0f;
    float maxHealth = 0.0f;
    std::shared_ptr<engine::Template> healthHUD;
    std::shared_ptr<engine::Template> bloodSample;
    bool headshot = false;  // the last hit collider was tagged "Head"
    bool useRagdoll = false;
    bool _isEnemy = false;  // a bot
    bool _isWuDi = false;   // invulnerable: hits are ignored
    engine::Ref<engine::Transform> hud;
    engine::Ref<engine::RectTransform> healthBar;
    float originalBarScale = 0.0f;
    engine::Ref<HealthBillboardManager> healthUI;
    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::NavMeshAgent> agent;
    engine::Ref<AudioEvent> audioEvent;
    engine::Ref<MonsterAgent> _monsterAgent;
    bool _isReadyToRunaway = true;
    float _chickenTimer = 0.0f;

    float Health() const { return health; }
    void SetHealth(float value) { health = value; }
    float MaxHealth() const { return maxHealth; }

    using HealthManager::TakeDamage;
    void TakeDamage(int UID, engine::Vector3 location, engine::Vector3 direction, float damage,
                    engine::Collider* bodyPart, engine::SceneObject* origin, float headShotRatio) override;
    void TakeDamage(int UID, float damage, engine::SceneObject* origin) override;
    void Damage(float damage, engine::SceneObject* origin);
    void Kill();
    // Kill accounting of a bot with a participant record, by its killer's UID.
    void AddStageInfo(int UID);
    // Kill accounting of a zombie or a record-less bot.
    void AddStageInfo();
    void AddHealth(float addHealth);
    void HitEffectText(float damage, bool isHead, float scale);
    void UpdateHealthBar();
    void RemoveAllForces();
    void ChickenCheck();
    void CreateEquipDrop();

    engine::Routine WUDI();
    engine::Routine DelayDie();
    engine::Routine DelayToRevive();

protected:
    void Start() override;
    void Update() override;

private:
    void MakeBillboard();
    void SetUpBotBillboard();
    void SetUpZombieBillboard();
    void ReactToHit(engine::Collider& bodyPart, engine::Vector3 location, engine::Vector3 direction);
    void PlayHitTrigger(int layer, std::string_view idleState);
    void TellTreeAboutHit(engine::SceneObject* origin);
    void OnHealthGone(int UID);
    // Takes the record, side and summoned flag from the body, finding the body first if Start has not run.
    void ReadBody();
    void AfterDeathByMode();
    void DestroyOtherBehaviours();
    void LeaveDeathMarks();
    void FallDown();
    bool IsBot() const { return _isEnemy; }

    // Kept from the controller, which the death destroys.
    std::shared_ptr<SportPlayerInfo> record;
    bool teamMate = false;
    bool isSummoned = false;
    bool switchedToRunawayThisHit = false;
    bool killed = false;
};

}  // namespace game
