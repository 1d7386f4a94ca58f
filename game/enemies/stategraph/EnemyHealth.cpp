/*
 * Takes a soldier's hits, shows its health on a bar above it and carries out its death. A located
 * hit first makes the struck part react; then it either lowers the health and alerts the soldier
 * or, if no health was left before it, runs the death once. Death saves the participant and side,
 * strips the scripts, lets the body fall and starts its timed removal, with a revival in
 * MULTIPLAY_MODE. The kill is then entered in the battle's counters and, for killers other than
 * the player, in their own record.
 */
#include "game/enemies/stategraph/EnemyHealth.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "game/battle/BattleDataModel.h"
#include "game/battle/GameManager.h"
#include "game/battle/SportPlayerInfo.h"
#include "game/enemies/AiBattleLink.h"
#include "game/enemies/BodyMarks.h"
#include "game/enemies/HealthBillboardManager.h"
#include "game/enemies/stategraph/EnemyAnimation.h"
#include "game/enemies/stategraph/EnemyInfo.h"
#include "game/enemies/stategraph/StateController.h"
#include "game/framework/audio/AudioManager.h"
#include "game/framework/audio/AudioType.h"
#include "game/framework/data/GameEnum.h"
#include "game/framework/save/SaveData.h"

#include <algorithm>

namespace game::stategraph {
namespace {
// UIDs from here up are looked up in TwoSportPlayerList and count as red kills; lower ones belong
// to OneSportPlayerList and blue.
constexpr int OpponentUID = 2000;

const std::string& PlayerName() { return SaveData::Instance().PlayerData.PlayerName; }

// Empty entries in the roster are skipped; the result is null when no entry has the UID.
std::shared_ptr<SportPlayerInfo> FindByUID(const std::vector<std::shared_ptr<SportPlayerInfo>>& list, int UID)
{
    const auto found = std::ranges::find_if(list, [UID](const auto& entry) { return entry && entry->UID == UID; });
    return found == list.end() ? nullptr : *found;
}

// Adds one through a getter and setter pair, and does nothing when the battle has no counters.
void Count(BattleDataModel* counters, int (BattleDataModel::*get)() const, void (BattleDataModel::*set)(int))
{
    if (counters) (counters->*set)((counters->*get)() + 1);
}
}  // namespace

void EnemyHealth::Awake()
{
    HealthManager::Awake();
    totalHealth = health;
    MakeBar();
    controller = GetComponent<StateController>();
    // Kill reads the side again, so a change made after Awake still counts.
    if (StateController* owner = controller.Get()) teamMate = owner->teamMate;
    weapon = EnemyAnimation::FindWeapon(*GetTransform());
}

void EnemyHealth::MakeBar()
{
    if (!healthHUD) return;
    engine::SceneObject* bar = engine::Instantiate(*healthHUD, GetTransform());
    const auto* agent = GetComponent<engine::NavMeshAgent>();
    // The bar hangs from the body and moves with it, at the agent's height or 2 above the origin
    // without an agent.
    bar->GetTransform()->SetLocalPosition(engine::Vector3::Up() * (agent ? agent->height : 2.0f));
    hud = bar->GetTransform();
    healthUI = bar->GetComponent<HealthBillboardManager>();
    // A soldier plays no participant: no name or flag on its bar.
    for (const char* part : {"Name", "Country"})
        if (engine::Transform* child = hud->Find(part)) child->GetSceneObject()->SetActive(false);
    if (engine::Transform* fill = hud->Find("Bar"))
        healthBar = fill->GetSceneObject()->GetComponent<engine::RectTransform>();
    // The width at creation stands for full health; UpdateBar scales from it.
    if (healthBar) originalBarScale = healthBar->GetSizeDelta().x;
}

void EnemyHealth::Start()
{
    if (const auto* info = GetComponent<EnemyInfo>()) health = info->health;
    anim = GetComponentInChildren<engine::Animator>(true);
}

void EnemyHealth::TakeDamage(int UID, float damage, engine::SceneObject* origin)
{
    ForwardShortHit(UID, damage, origin);
}

void EnemyHealth::TakeDamage(int UID, engine::Vector3 location, engine::Vector3 direction, float damage,
                             engine::Collider* bodyPart, engine::SceneObject*, float)
{
    if (bodyPart) {
        headshot = bodyPart->GetSceneObject()->CompareTag("Head");
        // Comes before the health checks, so a body that is already dead is still pushed and
        // bleeds when struck.
        ReactToHit(*bodyPart, location, direction);
        if (headshot) damage *= HeadShotFactor;
    }
    if (health > 0.0f) {
        Damage(damage);
        return;
    }
    if (dead) return;
    // Set before the death runs, so that further hits on the falling body cannot kill it or score
    // it again.
    dead = true;
    Kill();
    // Kill fills in record, so the death can only be counted after it.
    if (record) record->Died += 1;
    AddStageInfo(UID);
}

void EnemyHealth::ReactToHit(engine::Collider& bodyPart, engine::Vector3 location, engine::Vector3 direction)
{
    PushStruckPart(bodyPart, direction, BloodImpulse);
    // Parented to the soldier, so the effect moves with the body and goes when the body is
    // destroyed.
    if (bloodSample) engine::Instantiate(*bloodSample, location, FacingBackAlong(direction), GetTransform());
}

void EnemyHealth::Damage(float damage)
{
    health -= damage;
    PlayHitReaction();
    if (healthUI) healthUI->SetVisible();
    UpdateBar();
    StateController* owner = controller.Get();
    if (!owner) return;
    owner->variables.feelAlert = true;
    // Any hit gives away where the aim target stands, whoever fired it.
    if (const engine::Transform* target = owner->aimTarget.Get()) owner->personalTarget = target->GetPosition();
}

void EnemyHealth::PlayHitReaction()
{
    engine::Animator* animator = anim.Get();
    // The layer count is tested first because the calls after it need an existing layer. A hit
    // during a transition, or outside the "No hit" state, leaves the running reaction alone.
    if (!animator || HitLayer >= animator->GetLayerCount() || animator->IsInTransition(HitLayer)) return;
    if (animator->GetCurrentAnimatorStateInfo(HitLayer).IsName("No hit")) animator->SetTrigger("Hit");
}

void EnemyHealth::UpdateBar()
{
    engine::RectTransform* bar = healthBar.Get();
    if (!bar || totalHealth <= 0.0f) return;
    // With 25 of 100 health and a full width of 200 the bar becomes 50 wide; health below zero is
    // drawn as an empty bar.
    bar->SetSizeDelta({std::max(0.0f, health) / totalHealth * originalBarScale, bar->GetSizeDelta().y});
}

void EnemyHealth::Kill()
{
    // Must precede DestroyOtherBehaviours, which destroys the controller. AddStageInfo's caller
    // and Revive rely on the saved record, and the list removal below on the side.
    if (StateController* owner = controller.Get()) {
        record = owner->playerInfo;
        teamMate = owner->teamMate;
    }
    AudioManager::Instance()->PlaySound(AudioType::enemyDie, GetTransform()->GetPosition(), 1.0f);
    FadeShadow(*GetTransform());
    DestroyOtherBehaviours();
    FallLimp();
    if (engine::Transform* bar = hud.Get()) engine::Destroy(bar->GetSceneObject());
    hud = nullptr;
    healthUI = nullptr;
    StartRoutine(RemoveBody());
    // The body leaves the battle's lists at once, although the object stays in the scene for about
    // four more seconds.
    AiBattleLink::Current().RemoveBodyFromLists(*GetSceneObject(), teamMate);
    // Revive wakes after 3 s and RemoveBody destroys the object after 4 s, so the revival can
    // still use this object's fields. Shortening the removal would break that.
    if (GameEnum(SaveData::Instance().GameEnum) == GameEnum::MULTIPLAY_MODE) StartRoutine(Revive());
}

void EnemyHealth::DestroyOtherBehaviours()
{
    // The scripts and the agent go; the parts that carry the fall (animator, physics, renderers) stay.
    for (const auto& component : GetSceneObject()->GetAllComponents()) {
        auto* behaviour = dynamic_cast<engine::Behaviour*>(component.get());
        // This component has to stay as well, because it runs the removal and revival routines
        // that Kill starts afterwards.
        if (!behaviour || behaviour == this || dynamic_cast<engine::Animator*>(behaviour) ||
            dynamic_cast<engine::Collider*>(behaviour) || dynamic_cast<engine::Rigidbody*>(behaviour) ||
            dynamic_cast<engine::Renderer*>(behaviour))
            continue;
        engine::Destroy(behaviour);
    }
}

// Hands the limbs to physics. The animator has to be off too, since it would keep writing its pose
// over the falling parts.
void EnemyHealth::FallLimp()
{
    for (auto* body : GetComponentsInChildren<engine::Rigidbody>(true)) {
        body->isKinematic = false;
        body->SetVelocity(engine::Vector3::Zero());
    }
    if (auto* animator = anim.Get()) animator->SetEnabled(false);
}

engine::Routine EnemyHealth::RemoveBody()
{
    co_await engine::WaitForSeconds(3.0f);
    // Without colliders the limp body has nothing to rest on and can sink out of sight during the
    // last second.
    for (auto* collider : GetComponentsInChildren<engine::Collider>(true))
        collider->SetEnabled(false);
    co_await engine::WaitForSeconds(1.0f);
    engine::Destroy(GetSceneObject());
}

engine::Routine EnemyHealth::Revive()
{
    co_await engine::WaitForSeconds(3.0f);
    AiBattleLink& link = AiBattleLink::Current();
    // Asked after the wait, because the game may have ended in the meantime.
    if (link.IsGameFinished()) co_return;
    if (!record) {
        engine::Log::Error("EnemyHealth '" + GetSceneObject()->GetName() + "': no participant to make again.");
        co_return;
    }
    link.CreateMultiPlayer(engine::Random::Range(1, 5), record, teamMate);
}

// Enters one kill in the totals. The player's own UID raises the player's count and the streak,
// while other killers go through CreditKiller; side and overall counts rise in either case. A kill
// by UID 2003, for example, credits an entry of TwoSportPlayerList and adds one red kill and one
// kill overall.
void EnemyHealth::AddStageInfo(int UID)
{
    AiBattleLink& link = AiBattleLink::Current();
    BattleDataModel* counters = link.BattleData();
    if (UID < OpponentUID) {
        if (UID == PlayerUID) {
            Count(counters, &BattleDataModel::GetPlayerKIllCount, &BattleDataModel::SetPlayerKIllCount);
            link.AddStreakKill();
        } else {
            CreditKiller(UID);
        }
        Count(counters, &BattleDataModel::GetBlueKillCount, &BattleDataModel::SetBlueKillCount);
    } else {
        CreditKiller(UID);
        Count(counters, &BattleDataModel::GetRedKillCount, &BattleDataModel::SetRedKillCount);
    }
    Count(counters, &BattleDataModel::GetKillCount, &BattleDataModel::SetKillCount);
    const std::string& bodyName = GetSceneObject()->GetName();
    if (headshot) {
        engine::Log::Info("HeadShot!");
        Count(counters, &BattleDataModel::GetHeadShotCount, &BattleDataModel::SetHeadShotCount);
        // Only the player's kills are announced, as a head shot or a normal one; the head shot
        // counter above rises for any killer.
        if (UID == PlayerUID) link.HeadShot(PlayerName(), bodyName);
    } else if (UID == PlayerUID) {
        link.NormalShot(PlayerName(), bodyName);
    }
}

void EnemyHealth::CreditKiller(int UID)
{
    // Only participants score; the environment, traps and side-less bodies kill nobody's record.
    if (UID <= PlayerUID) return;
    // The player was turned away above too: AddStageInfo counts those kills in the battle data
    // instead of a roster record.
    const GameManager* game = GameManager::Instance();
    const auto killer = FindByUID(UID < OpponentUID ? game->OneSportPlayerList : game->TwoSportPlayerList, UID);
    if (killer)
        killer->Score += 1;
    else
        engine::Log::Error("EnemyHealth '" + GetSceneObject()->GetName() + "': killer UID " + std::to_string(UID) +
                           " is on no roster; no participant is credited.");
}

void EnemyHealth::HitEffectText(float damage, bool isHead, float scale)
{
    if (dead) return;
    const engine::Color colour = isHead ? engine::Color{1.0f, 0.0f, 0.0f, 1.0f} : engine::Color::White();
    // The fraction is cut off, not rounded: 17.9 damage shows as "-17".
    AiBattleLink::Current().ShowDamageText(*GetTransform(), "-" + std::to_string(int(damage)), colour, scale);
}

}  // namespace game::stategraph
