/*
 * Runs a bot's gun from aim to impact. LateUpdate bends the upper body towards the target, while
 * Attack picks either StartKnife or the CheckAttackSuccess routine. A shot spends a bullet, shows
 * the flash, chooses one jittered aim point and sends its rays through FireRay, which sorts what
 * was struck and hands it to DoShot for the tracer, damage or scenery marks. Damage lands at once;
 * the tracer is only a picture that arrives later. IsKnifeShoot is shared by both paths and
 * suspends the aiming during a knife strike. Subclasses change the ray count, pellet direction,
 * damage and flash through virtual methods.
 */
#include "game/enemies/PistolShootAttack.h"

#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/TrailRenderer.h"
#include "engine/tween/TransformTweens.h"
#include "game/battle/SportPlayerInfo.h"
#include "game/combat/GravityMove.h"
#include "game/combat/HealthManager.h"
#include "game/enemies/MonsterAgent.h"
#include "game/framework/audio/AudioManager.h"
#include "game/framework/audio/AudioType.h"
#include "game/framework/core/AnimatorUtil.h"
#include "game/framework/core/TransformExtensions.h"
#include "game/framework/resources/SceneNodePool.h"

namespace game {
namespace {
constexpr float TracerSpeed = 100.0f;  // units per second
constexpr float MissLength = 500.0f;
constexpr float CloseRangeSquared = 100.0f;  // the player nearer than 10 units draws truer aim

// The middle of the target's body: a controller-driven target stands on its feet.
engine::Vector3 BodyCentre(const engine::Transform& target)
{
    const auto* body = target.GetSceneObject()->GetComponent<engine::CharacterController>();
    return body ? target.TransformPoint(body->center) : target.GetPosition();
}

// Pooled tracers are used again, and points left in a trail would draw a streak from the old
// flight to the new muzzle position.
void ClearTrail(engine::SceneObject& tracer)
{
    for (auto* trail : tracer.GetComponentsInChildren<engine::TrailRenderer>(true))
        trail->Clear();
}
}  // namespace

void PistolShootAttack::Awake()
{
    AttackAgentBase::Awake();
    FindBodyParts();
    // The knife is the first child of the node tagged "ThrowPoint". It stays hidden until
    // StartKnife shows it, and a body without one still deals knife damage.
    if (auto* throwPoint = TransformExtensions::FindChild_ByTag(GetTransform(), "ThrowPoint")) {
        if (throwPoint->GetChildCount() > 0) _knife = throwPoint->GetChild(0)->GetSceneObject();
    }
    if (_knife) _knife->SetActive(false);
}

// A body put together at run time can gain its agent and trees after the gun woke: look again until found.
void PistolShootAttack::FindBodyParts()
{
    if (!_monsterAgent) _monsterAgent = GetComponent<MonsterAgent>();
    // The trees are gathered in a single pass; a second scan would add the same ones to the list
    // again.
    if (!_thisBTs.empty()) return;
    for (auto* tree : GetComponents<engine::ai::BehaviorTree>()) {
        _thisBTs.emplace_back(tree);
        if (!_thisBT && tree->GetGroup() == 0) _thisBT = tree;
    }
}

MonsterAgent* PistolShootAttack::Body()
{
    if (!_monsterAgent) FindBodyParts();
    return _monsterAgent.Get();
}

void PistolShootAttack::Start()
{
    IsKnifeShoot = false;
    FindBodyParts();
    // The record's accuracy replaces the default spread. A body without a record keeps the value
    // it was set up with.
    if (auto* body = Body(); body && body->playerInfo) shotErrorRate = body->playerInfo->Accurate;
}

void PistolShootAttack::SetAttackData(float m_Damage, float m_Span, float m_Range,
                                      const std::shared_ptr<SportPlayerInfo>& pInfo)
{
    AttackAgentBase::SetAttackData(m_Damage, m_Span, m_Range, pInfo);
    // This UID is passed with the damage, so the receiver can tell who fired.
    if (pInfo) UID = pInfo->UID;
}

// Runs after the animator has posed the bones for the frame; a rotation set in Update would be
// overwritten by the animation.
void PistolShootAttack::LateUpdate() { AimUpperBody(); }

void PistolShootAttack::AimUpperBody()
{
    MonsterAgent* body = Body();
    engine::Transform* target = body ? body->TargetTransform() : nullptr;
    if (!target || IsKnifeShoot || !_bodyTran || !MissileSpawnPoint) return;
    if (!IsFacingFlat(*target, FacingAngle)) return;
    const engine::Vector3 aimPoint = target->GetPosition() + engine::Vector3::Up() * 0.4f;
    const engine::Vector3 toAim = aimPoint - MissileSpawnPoint->GetPosition();
    // Within 2 units of the muzzle (squared, 4) the direction swings too sharply with small
    // movements, so the animated pose is kept.
    if (toAim.SqrMagnitude() < 4.0f) return;
    const engine::Vector3 barrel = MissileSpawnPoint->GetRotation() * engine::Vector3::Down();
    // The angle is measured from the aim direction to the barrel, so turning by its negative about
    // this axis brings the barrel onto the aim. Multiplying on the left applies the turn in world
    // space.
    const engine::Vector3 axis = engine::Vector3::Cross(toAim, barrel).Normalized();
    const float angle = engine::Vector3::Angle(toAim, barrel);
    // Parallel vectors have no cross product, so there is no axis to turn about.
    if (axis == engine::Vector3::Zero()) return;
    _bodyTran->SetRotation(engine::Quaternion::AngleAxis(-angle, axis) * _bodyTran->GetRotation());
}

void PistolShootAttack::Attack(engine::Transform* target)
{
    // A bot that is not facing its target returns before MarkAttackStart, so the refused attempt
    // is not recorded as an attack.
    if (!target || !IsFacingFlat(*target, FacingAngle)) return;
    MarkAttackStart();
    const float distance = engine::Vector3::Distance(GetTransform()->GetPosition(), target->GetPosition());
    if (distance < KnifeRange && engine::Random::Value() <= 0.5f) {
        StartKnife(target);
        return;
    }
    IsKnifeShoot = false;
    StartRoutine(CheckAttackSuccess(target));
}

void PistolShootAttack::StartKnife(engine::Transform* target)
{
    if (animator) {
        // Halving the weight of layer 1 lets the knife animation on layer 0 show through;
        // CheckKnifeSuccess restores the full weight.
        if (animator->GetLayerCount() > 1) animator->SetLayerWeight(1, 0.5f);
        animator->speed = 1.0f;
        animator->Play("Knife", 0, 0.0f);
    }
    if (_knife) _knife->SetActive(true);
    IsKnifeShoot = true;
    lastAttackTime += 0.5f;
    StartRoutine(CheckKnifeSuccess(target, 0.45f));
}

// The blow lands halfway through the given time and the knife is put away a third of it later.
// With 0.45 s that is 0.225 s to the hit and another 0.15 s to the end.
engine::Routine PistolShootAttack::CheckKnifeSuccess(engine::Ref<engine::Transform> target, float time)
{
    co_await engine::WaitForSeconds(time * 0.5f);
    // The target may have been destroyed or have stepped away during the wait, so both its
    // existence and its reach are tested at the moment of the blow.
    if (engine::Transform* victim = target.Get(); victim && IsWithinReach(*victim, KnifeRange, 120.0f)) {
        engine::Log::Info("击中");
        if (auto* health = HealthManager::FindOnRoot(victim->GetSceneObject()))
            health->TakeDamage(UID, KnifeDamage(), GetSceneObject());
    }
    co_await engine::WaitForSeconds(time / 3.0f);
    if (_knife) _knife->SetActive(false);
    if (animator && animator->GetLayerCount() > 1) animator->SetLayerWeight(1, 1.0f);
    // Hands the upper body back to AimUpperBody, which does nothing while this flag is set.
    IsKnifeShoot = false;
}

float PistolShootAttack::SpreadFor(const engine::Transform& target) const
{
    if (!target.GetSceneObject()->CompareTag("Player")) return shotErrorRate;
    const float squared = (GetTransform()->GetPosition() - target.GetPosition()).SqrMagnitude();
    if (squared >= CloseRangeSquared) return shotErrorRate;
    // The spread grows with the squared distance, not the distance. At a rate of 10 and 5 units
    // away, 25 / 100 gives a spread of 2.5.
    return engine::Mathf::Lerp(0.0f, shotErrorRate, squared / CloseRangeSquared);
}

engine::Routine PistolShootAttack::CheckAttackSuccess(engine::Ref<engine::Transform> target)
{
    if (animator) animator->Play("Shoot", 0, 0.0f);
    // The bullet and the flash are spent before the target is looked up, so a shot at a target
    // that has just vanished still costs ammunition.
    TakeBullet();
    ShowMuzzleFlash();
    engine::Transform* victim = target.Get();
    if (victim && MissileSpawnPoint) {
        const float spread = SpreadFor(*victim);
        OnSpread(spread, *victim);
        // The jitter runs along the target's own right and up axes, each drawn separately, so aim
        // points fill a square around the body centre that turns with the target.
        const engine::Vector3 aimPoint = BodyCentre(*victim) +
                                         victim->GetRight() * engine::Random::Range(-spread, spread) +
                                         victim->GetUp() * engine::Random::Range(-spread, spread);
        const engine::Vector3 from = MissileSpawnPoint->GetPosition();
        const engine::Vector3 direction = (aimPoint - from).Normalized();
        // The rays share one aim point, so the jitter moves the whole shot and PelletDirection
        // alone spreads the rays apart.
        for (int ray = 0; ray < RaysPerShot(); ++ray)
            FireRay(from, PelletDirection(direction));
    }
    co_await engine::NextFrame();
}

void PistolShootAttack::TakeBullet()
{
    if (!_thisBT) FindBodyParts();
    engine::ai::BehaviorTree* tree = _thisBT.Get();
    if (!tree) return;
    const engine::ai::SharedVariable* count = tree->GetVariable("mBulletCount");
    const int* stored = count ? count->As<int>() : nullptr;
    // A variable that is absent or not an int counts as 0, which stores -1. The count is not
    // clamped here.
    const int left = stored ? *stored : 0;
    tree->SetVariableValue("mBulletCount", left - 1);
}

void PistolShootAttack::FireRay(engine::Vector3 from, engine::Vector3 direction)
{
    const auto hit = engine::Physics::Raycast(from, direction, engine::Mathf::Infinity, shotMask);
    engine::Transform* struck = hit ? hit->GetTransform() : nullptr;
    if (!struck) {
        // A null target marks the miss for DoShot, and the tracer is given a far point on the same
        // line to head for.
        DoShot(direction, from + direction * MissLength, engine::Vector3::Zero(), false, nullptr, false);
        return;
    }
    // The layer is read from the root, since the struck collider can be a body part on a layer of
    // its own. For root layer 9, bit 9 of targetMask decides whether it counts as a body.
    const int rootLayer = struck->GetRoot()->GetSceneObject()->GetLayer();
    const bool organic = (targetMask & (1 << rootLayer)) != 0;
    DoShot(direction, hit->point, hit->normal, organic, struck, false);
}

void PistolShootAttack::DoShot(engine::Vector3 direction, engine::Vector3 hitPoint, engine::Vector3 hitNormal,
                               bool organic, engine::Transform* target, bool /*playParticle*/)
{
    // Launched before the outcome is sorted, so misses, scenery hits and shots through allies all
    // show a tracer.
    LaunchTracer(hitPoint, target != nullptr);
    if (!target) return;
    if (!organic) {
        MarkScenery(hitPoint, hitNormal);
        return;
    }
    if (!IsOpponent(*target)) return;  // a stray shot through a body of the shooter's own side
    // The struck part's own collider goes along with the damage, which lets the receiver recognise
    // a head hit.
    if (auto* health = HealthManager::FindOn(target->GetSceneObject()))
        health->TakeDamage(UID, hitPoint, direction, RayDamage(),
                           target->GetSceneObject()->GetComponent<engine::Collider>(), GetSceneObject(),
                           HealthManager::DefaultHeadShotRatio);
}

bool PistolShootAttack::IsOpponent(engine::Transform& target)
{
    const MonsterAgent* body = Body();
    // Without an agent, or with no target layers set, each struck body counts as an opponent.
    if (!body || body->_targetLayers == 0) return true;
    return ((body->_targetLayers >> target.GetRoot()->GetSceneObject()->GetLayer()) & 1) != 0;
}

void PistolShootAttack::LaunchTracer(engine::Vector3 hitPoint, bool hitSomething)
{
    if (!BulletObj || !MissileSpawnPoint) return;
    SceneNodePool* pool = SceneNodePool::Instance();
    engine::SceneObject* tracer =
        pool->CreateObject(BulletObj.get(), MissileSpawnPoint->GetPosition(), engine::Quaternion::Identity());
    if (!hitSomething) {
        FlyAway(*tracer, hitPoint);
        return;
    }
    // The tracer can be destroyed while the tween is running. The Ref turns null then, where a raw
    // pointer captured by the callback would dangle.
    const engine::Ref<engine::SceneObject> handle = tracer;
    // The distance is taken from the shooter's own position, not the muzzle, and sets the
    // duration: 30 units take 0.3 s.
    const float distance = engine::Vector3::Distance(GetTransform()->GetPosition(), hitPoint);
    engine::TweenPosition(tracer->GetTransform(), hitPoint, distance / TracerSpeed)
        .SetEase(engine::Ease::Linear)
        .OnComplete([handle] {
            if (!handle) return;
            ClearTrail(*handle);
            SceneNodePool::Instance()->CloseSceneNodeImmediately(handle.Get());
        });
}

void PistolShootAttack::FlyAway(engine::SceneObject& tracer, engine::Vector3 hitPoint)
{
    ClearTrail(tracer);
    if (auto* mover = tracer.GetComponent<GravityMove>()) {
        // UpdateDirection comes after the new target position, since a reused tracer still carries
        // the one from its previous flight.
        mover->targetPos = hitPoint;
        mover->UpdateDirection();
        mover->SetEnabled(true);
    }
    SceneNodePool::Instance()->CloseSceneNodeDelay(&tracer, 1.0f);
}

void PistolShootAttack::MarkScenery(engine::Vector3 hitPoint, engine::Vector3 hitNormal)
{
    SceneNodePool* pool = SceneNodePool::Instance();
    engine::SceneObject* parentObject = engine::SceneObject::Find("Pools/ParticlePools");
    engine::Transform* parent = parentObject ? parentObject->GetTransform() : nullptr;
    if (BulletHole) {
        // Lifting the hole 0.01 along the normal keeps it from flickering against the surface, and
        // the rotation turns its up axis to the normal.
        engine::SceneObject* hole =
            pool->CreateObject(BulletHole.get(), hitPoint + hitNormal * 0.01f,
                               engine::Quaternion::FromToRotation(engine::Vector3::Up(), hitNormal));
        if (parent) hole->GetTransform()->SetParent(parent, true);
        pool->CloseSceneNodeDelay(hole, 3.0f);
    }
    if (Sparks) {
        engine::SceneObject* sparks = pool->CreateObject(Sparks.get(), hitPoint, engine::Quaternion::Identity());
        if (parent) sparks->GetTransform()->SetParent(parent, true);
        pool->CloseSceneNodeDelay(sparks, 0.5f);
    }
    // Relies on the ricochet sounds standing next to each other in the enum, starting at
    // shootother0.
    const auto sound = AudioType(int(AudioType::shootother0) + engine::Random::Range(0, 3));
    AudioManager::Instance()->PlaySound(sound, hitPoint, 1.0f);
}

void PistolShootAttack::ShowMuzzleFlash()
{
    if (!MissileObj || !MissileSpawnPoint) return;
    SceneNodePool::Instance()->CreateObject(MissileObj.get(), MissileSpawnPoint->GetPosition(),
                                            MissileSpawnPoint->GetRotation());
}

// The action is held by value so it survives the wait. It must not be empty, as calling an empty
// std::function throws.
engine::Routine PistolShootAttack::DelayTimeAction(float time, std::function<void()> action)
{
    co_await engine::WaitForSeconds(time);
    action();
}

float PistolShootAttack::GetClipLength(const engine::Animator* animator, std::string_view clipName)
{
    return AnimatorUtil::GetClipLength(animator, clipName);
}

engine::Routine PistolShootAttack::CheckStop()
{
    co_await engine::WaitForSeconds(attackStopTime);
    if (auto* agent = GetComponent<engine::NavMeshAgent>()) agent->isStopped = true;
}

}  // namespace game
