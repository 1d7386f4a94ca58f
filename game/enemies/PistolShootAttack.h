#pragma once
#include "engine/ai/BehaviorTree.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Template.h"
#include "game/enemies/AttackAgentBase.h"

#include <memory>
#include <vector>

namespace game {

class MonsterAgent;

// A bot's gun: a knife strike when the target is very close (half of the time), else a shot: a ray from the muzzle
// at a jittered point on the target with a pooled tracer, damage to the health component it finds, or a hole,
// sparks and a ricochet on scenery. After every frame's animation it bends the upper body so the gun points at the
// target. Each shot takes one bullet from the tree's "mBulletCount"; reloading is the tree's business.
class PistolShootAttack : public AttackAgentBase
{
public:
    static constexpr float KnifeRange = 2.0f;
    static constexpr float FacingAngle = 10.0f;  // degrees, height ignored

    float attackSuccessTime = 0.0f;
    float attackStopTime = 0.0f;
    std::shared_ptr<engine::Template> MissileObj;  // muzzle flash; closes itself
    std::shared_ptr<engine::Template> BulletObj;   // tracer with a trail
    std::shared_ptr<engine::Template> BulletHole;
    std::shared_ptr<engine::Template> Sparks;
    engine::Ref<engine::Transform> MissileSpawnPoint;  // the muzzle; its local down axis is the barrel
    float shotErrorRate = 10.0f;                       // largest aim offset, world units
    int shotMask = 0;
    int targetMask = 0;
    engine::Ref<engine::Transform> _bodyTran;  // the upper-body bone the aim turns
    std::vector<engine::Ref<engine::ai::BehaviorTree>> _thisBTs;
    engine::Ref<engine::ai::BehaviorTree> _thisBT;  // the first tree of group 0: holds "mBulletCount"
    int UID = 0;
    engine::Ref<engine::SceneObject> _knife;
    engine::Ref<MonsterAgent> _monsterAgent;
    bool IsKnifeShoot = false;

    PistolShootAttack() { attackAngle = 10.0f; }

    void SetAttackData(float m_Damage, float m_Span, float m_Range,
                       const std::shared_ptr<SportPlayerInfo>& pInfo) override;
    void Attack(engine::Transform* target) override;

    void DoShot(engine::Vector3 direction, engine::Vector3 hitPoint, engine::Vector3 hitNormal, bool organic,
                engine::Transform* target, bool playParticle);
    engine::Routine CheckKnifeSuccess(engine::Ref<engine::Transform> target, float time);
    engine::Routine CheckAttackSuccess(engine::Ref<engine::Transform> target);
    engine::Routine DelayTimeAction(float time, std::function<void()> action);
    static float GetClipLength(const engine::Animator* animator, std::string_view clipName);

    // The spread of a shot at `target`: true aim up close to the player, the full rate otherwise.
    float SpreadFor(const engine::Transform& target) const;

protected:
    void Awake() override;
    void Start() override;
    void LateUpdate() override;

    // What the shotgun does differently.
    virtual int RaysPerShot() const { return 1; }
    virtual engine::Vector3 PelletDirection(engine::Vector3 direction) const { return direction; }
    virtual float RayDamage() const { return damage * repeatAttackDelay; }
    virtual float KnifeDamage() const { return damage * repeatAttackDelay; }
    virtual void ShowMuzzleFlash();
    virtual void OnSpread(float /*spread*/, const engine::Transform& /*target*/) {}

private:
    void FindBodyParts();
    MonsterAgent* Body();
    void AimUpperBody();
    void StartKnife(engine::Transform* target);
    void FireRay(engine::Vector3 from, engine::Vector3 direction);
    // Whether a struck body is on a side this bot fights.
    bool IsOpponent(engine::Transform& target);
    void LaunchTracer(engine::Vector3 hitPoint, bool hitSomething);
    // A miss: the tracer sinks under gravity towards the far point and closes after 1 s.
    void FlyAway(engine::SceneObject& tracer, engine::Vector3 hitPoint);
    void MarkScenery(engine::Vector3 hitPoint, engine::Vector3 hitNormal);
    void TakeBullet();
    engine::Routine CheckStop();
};

}  // namespace game
