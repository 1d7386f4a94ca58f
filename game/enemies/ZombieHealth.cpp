/*
 * Keeps the health of bots and zombies and carries out their deaths. A hit passes through
 * TakeDamage for its effects and then Damage, which lowers the health and informs the behaviour
 * tree. When health runs out, a bot is scored and killed at once, while a zombie is only marked
 * dead until its tree has Kill called. Kill then strips the body, starts the fall and the delayed
 * removal, and arranges a replacement by game mode. Two flags keep this in order: dead means
 * health is gone, killed means the death has been carried out.
 */
#include "game/enemies/ZombieHealth.h"

#include "engine/ai/BehaviorTree.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Settings.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenTo.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/battle/BattleDataModel.h"
#include "game/battle/GameManager.h"
#include "game/battle/SportPlayerInfo.h"
#include "game/enemies/AiBattleLink.h"
#include "game/enemies/BodyMarks.h"
#include "game/enemies/HealthBillboardManager.h"
#include "game/enemies/MonsterAgent.h"
#include "game/framework/audio/AudioEvent.h"
#include "game/framework/audio/AudioType.h"
#include "game/framework/core/EventCenter.h"
#include "game/framework/data/GameEnum.h"
#include "game/framework/resources/SceneNodePool.h"
#include "game/framework/save/SaveData.h"
#include "game/framework/state/MediumManager.h"
#include "game/framework/ui/SpriteAtlasEnum.h"
#include "game/hud/damagetext/ShootTextProController.h"

#include <algorithm>
#include <cmath>

namespace game {
namespace {
constexpr float BloodImpulse = 100.0f;
constexpr float ChickenCheckSeconds = 0.2f;
constexpr float CircleDamage = 10.0f;
constexpr engine::Color TeamWuDi{167.0f / 255.0f, 248.0f / 255.0f, 1.0f, 1.0f};
constexpr engine::Color EnemyWuDi{1.0f, 124.0f / 255.0f, 124.0f / 255.0f, 1.0f};

GameEnum CurrentMode() { return GameEnum(SaveData::Instance().GameEnum); }
bool IsTeachLevel() { return GameManager::Instance()->IsTeachLevel; }
const std::string& PlayerName() { return SaveData::Instance().PlayerData.PlayerName; }

engine::SceneObject* ChildObject(engine::Transform* root, std::string_view path)
{
    engine::Transform* child = root ? root->Find(path) : nullptr;
    return child ? child->GetSceneObject() : nullptr;
}

// Rosters may hold null entries, which are skipped; an unknown UID gives null.
std::shared_ptr<SportPlayerInfo> FindByUID(const std::vector<std::shared_ptr<SportPlayerInfo>>& list, int UID)
{
    const auto found = std::ranges::find_if(list, [UID](const auto& entry) { return entry && entry->UID == UID; });
    return found == list.end() ? nullptr : *found;
}
}  // namespace

void ZombieHealth::Start()
{
    agent = GetComponent<engine::NavMeshAgent>();
    ReadBody();
    // A body killed before its first frame needs no billboard and no invulnerability.
    if (killed) return;
    _isReadyToRunaway = true;
    MakeBillboard();
    anim = GetComponentInChildren<engine::Animator>(true);
    audioEvent = GetComponentInChildren<AudioEvent>(true);
    if (IsBot())
        SetUpBotBillboard();
    else
        SetUpZombieBillboard();
}

// Copies what the death code needs from the agent. A record found earlier is kept when the agent
// has none, and the repeated calls pick up values set after Start.
void ZombieHealth::ReadBody()
{
    // Damage can arrive before Start; the body's scripts are gone by the next frame once it died.
    if (!_monsterAgent) _monsterAgent = GetComponent<MonsterAgent>();
    MonsterAgent* body = _monsterAgent.Get();
    if (!body) return;
    if (body->playerInfo) record = body->playerInfo;
    teamMate = body->teamMate;
    isSummoned = body->IsSummer;
}

void ZombieHealth::MakeBillboard()
{
    if (!healthHUD) return;
    engine::SceneObject* made = engine::Instantiate(*healthHUD, GetTransform());
    // The billboard sits at the top of the agent, or 2 units up on a body without one.
    const float height = agent ? agent->height : 2.0f;
    made->GetTransform()->SetLocalPosition(engine::Vector3::Up() * height);
    hud = made->GetTransform();
    healthUI = made->GetComponent<HealthBillboardManager>();
    if (auto* bar = ChildObject(made->GetTransform(), "Bar")) healthBar = bar->GetComponent<engine::RectTransform>();
    if (IsBot() && record) AiBattleLink::Current().SetAIHealthMng(record->UID, healthUI.Get());
    // UpdateHealthBar scales from this full width, so it has to be taken before the first resize.
    if (healthBar) originalBarScale = healthBar->GetSizeDelta().x;
}

void ZombieHealth::SetUpBotBillboard()
{
    engine::SceneObject* name = ChildObject(hud.Get(), "Name");
    engine::SceneObject* country = ChildObject(hud.Get(), "Country");
    // A record-less bot has no name or flag to show either.
    if (!record || IsTeachLevel()) {
        if (name) name->SetActive(false);
        if (country) country->SetActive(false);
    } else {
        if (auto* text = name ? name->GetComponent<engine::Text>() : nullptr) text->text = record->Name;
        if (auto* flag = country ? country->GetComponent<engine::Image>() : nullptr)
            flag->sprite =
                MediumManager::Instance()->GetUISprite(SpriteAtlasEnum::CountryAtlas, std::to_string(record->Country));
    }
    // Bots get a short invulnerability after appearing, except in chicken mode.
    if (CurrentMode() != GameEnum::CHICKEN_MODE) StartRoutine(WUDI());
}

void ZombieHealth::SetUpZombieBillboard()
{
    if (auto* name = ChildObject(hud.Get(), "Name")) name->SetActive(false);
    if (auto* country = ChildObject(hud.Get(), "Country")) country->SetActive(false);
    if (auto* image = ChildObject(hud.Get(), "Image"))
        if (auto* rect = image->GetComponent<engine::RectTransform>())
            rect->SetSizeDelta({rect->GetSizeDelta().x, 5.0f});
    // Loaded here for zombies; ReactToHit sprays no blood while no sample is set.
    bloodSample = engine::Resources::Load<engine::Template>("Prefabs/Particle/喷血");
}

// Holds _isWuDi for the length of the shield, during which TakeDamage drops hits before they have
// any effect. The shield effect is coloured by side and is closed at the end.
engine::Routine ZombieHealth::WUDI()
{
    _isWuDi = true;
    engine::Ref<engine::SceneObject> effect;
    if (const auto original = engine::Resources::Load<engine::Template>("Prefabs/UI/Effect/wudi")) {
        effect = SceneNodePool::Instance()->CreateObject(original.get(), GetTransform());
        engine::Transform* at = effect->GetTransform();
        at->SetLocalRotation(engine::Quaternion::Euler({-90.0f, 0.0f, 0.0f}));
        at->SetLocalPosition(engine::Vector3::Zero());
        at->SetLocalScale(engine::Vector3::One());
        const engine::Color colour = teamMate ? TeamWuDi : EnemyWuDi;
        // Colours at most the first two children, and copes with an effect that has fewer.
        for (int i = 0; i < std::min(2, at->GetChildCount()); ++i)
            if (auto* particles = at->GetChild(i)->GetSceneObject()->GetComponent<engine::ParticleSystem>())
                particles->main.startColor = colour;
    }
    co_await engine::WaitForSeconds(IsTeachLevel() ? 1.0f : 3.0f);
    _isWuDi = false;
    if (auto* made = effect.Get()) {
        // The effect is detached before it returns to the pool; as a child it would be destroyed
        // together with the body.
        made->GetTransform()->SetParent(nullptr);
        SceneNodePool::Instance()->CloseSceneNodeImmediately(made);
    }
}

void ZombieHealth::Update()
{
    AiBattleLink& link = AiBattleLink::Current();
    if (link.IsGameFinished()) return;
    if (CurrentMode() == GameEnum::CHICKEN_MODE) ChickenCheck();
    if (engine::Input::GetKeyDown(engine::KeyCode::K) && engine::Settings::Current().GetBool("DeveloperMode", false))
        TakeDamage(EnvironmentUID, 1000.0f, nullptr);
}

void ZombieHealth::ChickenCheck()
{
    _chickenTimer += engine::Time::DeltaTime();
    if (_chickenTimer < ChickenCheckSeconds) return;
    // Starting again from zero puts at least 0.2 s between ticks, so a body outside the circle
    // loses at most about 50 health per second.
    _chickenTimer = 0.0f;
    AiBattleLink& link = AiBattleLink::Current();
    // The circle is passed as the origin so that TellTreeAboutHit can tell it from an opponent.
    if (link.CheckIsOutOfCircle(GetTransform()->GetPosition()))
        TakeDamage(EnvironmentUID, CircleDamage, link.ChickenCircle());
}

void ZombieHealth::TakeDamage(int UID, float damage, engine::SceneObject* origin)
{
    ForwardShortHit(UID, damage, origin);
}

void ZombieHealth::TakeDamage(int UID, engine::Vector3 location, engine::Vector3 direction, float damage,
                              engine::Collider* bodyPart, engine::SceneObject* origin, float headShotRatio)
{
    if (_isWuDi) return;
    if (bodyPart) {
        // Kept in a field because AddStageInfo reads it later to decide how the kill is announced.
        headshot = bodyPart->GetSceneObject()->CompareTag("Head");
        ReactToHit(*bodyPart, location, direction);
        if (headshot) damage *= headShotRatio;
    }
    // Shown after the head multiplier, so the number matches the damage dealt, and before Damage,
    // because HitEffectText is silent once dead is set.
    if (UID == PlayerUID) HitEffectText(damage, headshot, 0.8f);
    if (!IsBot() && !dead) {
        PlayHitTrigger(1, "NoHit");
        if (healthUI) healthUI->SetVisible();
        UpdateHealthBar();
    }
    switchedToRunawayThisHit = false;
    // Health is tested before this hit is subtracted. With a threshold of 30, a hit from 50 to 25
    // changes nothing, and the next hit sends the bot running. _isReadyToRunaway lets this happen
    // once.
    if (IsBot() && _isReadyToRunaway && health < RunawayHealth) {
        if (auto* body = _monsterAgent.Get()) body->ChangeBTbyGroup(1);
        _isReadyToRunaway = false;
        switchedToRunawayThisHit = true;
    }
    // A body already at zero takes no more damage, so its death is not reported twice.
    if (health <= 0.0f) return;
    Damage(damage, origin);
    if (health <= 0.0f && !dead) OnHealthGone(UID);
}

void ZombieHealth::ReactToHit(engine::Collider& bodyPart, engine::Vector3 location, engine::Vector3 direction)
{
    PushStruckPart(bodyPart, direction, BloodImpulse);
    if (!bloodSample) return;
    SceneNodePool* pool = SceneNodePool::Instance();
    // The spray goes back to the pool by itself after BloodSeconds.
    pool->CloseSceneNodeDelay(pool->CreateObject(bloodSample.get(), location, FacingBackAlong(direction)),
                              BloodSeconds);
}

// Fires "Hit" only from the layer's idle state and outside a transition, so rapid hits do not pile
// up triggers or restart the reaction. A layer the animator lacks is ignored.
void ZombieHealth::PlayHitTrigger(int layer, std::string_view idleState)
{
    engine::Animator* animator = anim.Get();
    if (!animator || layer >= animator->GetLayerCount() || animator->IsInTransition(layer)) return;
    if (animator->GetCurrentAnimatorStateInfo(layer).IsName(idleState)) animator->SetTrigger("Hit");
}

void ZombieHealth::OnHealthGone(int UID)
{
    dead = true;
    if (!IsBot()) return;  // a zombie's tree carries out its death
    // The record is refreshed and the kill scored before Kill, which destroys the agent that holds
    // the data.
    ReadBody();
    if (record) {
        record->Died += 1;
        AddStageInfo(UID);
    }
    Kill();
}

void ZombieHealth::Damage(float damage, engine::SceneObject* origin)
{
    health -= damage;
    // The tree's dying branch watches this value.
    if (auto* body = _monsterAgent.Get()) body->SetBTHealth(health);
    if (!IsBot()) {
        PlayHitTrigger(3, "No hit");
        if (healthUI) healthUI->SetVisible();
    }
    UpdateHealthBar();
    // Bots in the teaching level are not told about hits, so they neither turn on the shooter nor
    // change group.
    if (IsBot() && !IsTeachLevel()) TellTreeAboutHit(origin);
}

void ZombieHealth::TellTreeAboutHit(engine::SceneObject* origin)
{
    MonsterAgent* body = _monsterAgent.Get();
    engine::ai::BehaviorTree* tree = body ? body->monsterBT.Get() : nullptr;
    if (!tree) return;
    // The circle is no opponent to turn on, so its damage still raises the "Hit" event but leaves
    // the last real origin in place.
    if (origin && origin != AiBattleLink::Current().ChickenCircle() && tree->HasVariable("HitOrigin"))
        tree->SetVariableValue("HitOrigin", origin);
    tree->SendEvent("Hit");
    // A hit that sent the bot running keeps it running; a later hit calls it back to fight.
    if (tree->GetGroup() == 1 && !switchedToRunawayThisHit) body->ChangeBTbyGroup(0);
}

void ZombieHealth::UpdateHealthBar()
{
    engine::RectTransform* bar = healthBar.Get();
    // A maximum of zero would make the division below meaningless.
    if (!bar || maxHealth <= 0.0f) return;
    // The width follows the share of health left: 25 of 100 on a bar 200 wide gives 50.
    bar->SetSizeDelta({health / maxHealth * originalBarScale, bar->GetSizeDelta().y});
}

void ZombieHealth::HitEffectText(float damage, bool isHead, float scale)
{
    if (dead) return;
    const engine::Color colour = isHead ? engine::Color{1.0f, 0.0f, 0.0f, 1.0f} : engine::Color::White();
    // The fraction is cut off, not rounded, so 12.7 shows as "-12".
    AiBattleLink::Current().ShowDamageText(*GetTransform(), "-" + std::to_string(int(damage)), colour, scale);
}

// Scores the death of a body with a record. The UID decides who is credited: the environment, the
// player, or a participant looked up on the rosters; the result is then broadcast for the kill
// list.
void ZombieHealth::AddStageInfo(int UID)
{
    // The result panel has added the battle's counts to the save when the battle ended; a later death counts not.
    if (AiBattleLink::Current().IsGameFinished()) return;
    BattleDataModel* counters = AiBattleLink::Current().BattleData();
    std::string killerName;
    bool blueSide = false;
    if (UID == EnvironmentUID) {
        killerName = "electricity";
    } else if (UID == PlayerUID) {
        if (counters) {
            counters->SetPlayerKIllCount(counters->GetPlayerKIllCount() + 1);
            counters->SetBlueKillCount(counters->GetBlueKillCount() + 1);
        }
        AiBattleLink::Current().AddStreakKill();
        EventCenter::Broadcast(EventTypeEnum::FreshDeathModeMoneyShow);
        killerName = PlayerName();
        blueSide = true;
    } else if (UID > 0) {
        // UIDs below 2000 belong to the blue side and are sought in OneSportPlayerList, the others
        // in TwoSportPlayerList. So 1003 scores for blue and 2003 for red.
        blueSide = UID < 2000;
        auto* gm = GameManager::Instance();
        const auto killer = FindByUID(blueSide ? gm->OneSportPlayerList : gm->TwoSportPlayerList, UID);
        // An unknown killer leaves the name empty and the side's count unchanged, but the death
        // still counts in the total below and is still broadcast.
        if (!killer) {
            engine::Log::Error("ZombieHealth '" + GetSceneObject()->GetName() + "': killer UID " + std::to_string(UID) +
                               " is on no roster; no participant is credited.");
        } else {
            killer->Score += 1;
            killerName = killer->Name;
            if (counters && blueSide) counters->SetBlueKillCount(counters->GetBlueKillCount() + 1);
            if (counters && !blueSide) counters->SetRedKillCount(counters->GetRedKillCount() + 1);
        }
    }
    // The total rises whoever caused the death; chicken mode compares it with the planned number
    // of enemies.
    if (counters) counters->SetKillCount(counters->GetKillCount() + 1);
    const std::string& bodyName = GetSceneObject()->GetName();
    if (headshot) {
        engine::Log::Info("HeadShot!");
        if (UID == PlayerUID) {
            AiBattleLink::Current().HeadShot(PlayerName(), bodyName);
            killerName = PlayerName();
            if (counters) counters->SetHeadShotCount(counters->GetHeadShotCount() + 1);
        }
    } else if (UID == PlayerUID) {
        AiBattleLink::Current().NormalShot(PlayerName(), bodyName);
        killerName = PlayerName();
    }
    EventCenter::Broadcast(EventTypeEnum::AddKillSettlement, killerName, bodyName, headshot, blueSide);
}

// Scores the death of a body without a record. No killer is known here, so the kill is announced
// under the player's name; summoned bodies do not count.
void ZombieHealth::AddStageInfo()
{
    if (auto* body = _monsterAgent.Get()) isSummoned = body->IsSummer;
    if (isSummoned || AiBattleLink::Current().IsGameFinished()) return;
    BattleDataModel* counters = AiBattleLink::Current().BattleData();
    if (counters) counters->SetKillCount(counters->GetKillCount() + 1);
    const std::string& bodyName = GetSceneObject()->GetName();
    if (headshot) {
        if (counters) counters->SetHeadShotCount(counters->GetHeadShotCount() + 1);
        AiBattleLink::Current().HeadShot(PlayerName(), bodyName);
    } else {
        AiBattleLink::Current().NormalShot(PlayerName(), bodyName);
    }
}

// Carries out the death once, whether called for a bot from OnHealthGone or for a zombie later.
// Scoring and marks come first while the body is intact, then the scripts go, and the fall starts
// on what remains.
void ZombieHealth::Kill()
{
    if (killed) return;  // a dying task that runs again finds the death carried out
    killed = true;
    ReadBody();
    MonsterAgent* body = _monsterAgent.Get();
    engine::Ref<engine::ai::BehaviorTree> tree = body ? body->monsterBT : nullptr;
    // A body with a record is scored in OnHealthGone, so scoring it here too would count it twice.
    if (!record) AddStageInfo();
    LeaveDeathMarks();
    DestroyOtherBehaviours();
    FallDown();
    if (auto* current = tree.Get()) current->SetEnabled(false);
    if (auto* billboard = hud.Get()) engine::Destroy(billboard->GetSceneObject());
    hud = nullptr;
    healthUI = nullptr;
    dead = true;
    // The routine belongs to this component, which is one reason DestroyOtherBehaviours spares it.
    StartRoutine(DelayDie());
    // The teaching level keeps its own list of enemies and creates no replacement here.
    if (IsTeachLevel()) {
        AiBattleLink::Current().RemoveTeachEnemy(*GetSceneObject());
        return;
    }
    if (body) AiBattleLink::Current().RemoveFromLists(*body);  // destroyed only at the frame's end
    AfterDeathByMode();
}

void ZombieHealth::LeaveDeathMarks()
{
    FadeShadow(*GetTransform());
    engine::SceneObject* shadow = ChildObject(GetTransform(), "Shadow");
    if (IsBot()) return;
    engine::Transform* hips = GetTransform()->Find("Hips");
    if (const auto blood = engine::Resources::Load<engine::Template>("Prefabs/Particle/冒血")) {
        // The blood hangs on the hips, or on the root if there are none, and disappears with the
        // body. The ground mark below has no parent and stays behind.
        engine::SceneObject* made = engine::Instantiate(*blood, hips ? hips : GetTransform());
        made->GetTransform()->SetLocalPosition(engine::Vector3::Zero());
    }
    if (const auto mark = engine::Resources::Load<engine::Template>("Prefabs/Particle/死亡后印记")) {
        const engine::Vector3 at = shadow ? shadow->GetTransform()->GetPosition() : GetTransform()->GetPosition();
        engine::Instantiate(*mark, at, engine::Quaternion::Euler({-90.0f, 0.0f, 0.0f}));
    }
}

void ZombieHealth::DestroyOtherBehaviours()
{
    // The body's own scripts go (controller, attack, trees, state machines, buffs); the engine parts that carry
    // the fall (animator, physics, renderers, sound) stay, and so do its damage numbers, so the killing hit's
    // number plays out. A dead body does not walk on.
    for (const auto& component : GetSceneObject()->GetAllComponents()) {
        auto* behaviour = dynamic_cast<engine::Behaviour*>(component.get());
        if (!behaviour || behaviour == this || dynamic_cast<AudioEvent*>(behaviour) ||
            dynamic_cast<ShootTextProController*>(behaviour))
            continue;
        if (auto* walker = dynamic_cast<engine::NavMeshAgent*>(behaviour)) {
            // Disabling is enough to stop the movement, so the component itself is kept.
            walker->SetEnabled(false);
            continue;
        }
        if (dynamic_cast<engine::Animator*>(behaviour) || dynamic_cast<engine::NavMeshObstacle*>(behaviour) ||
            dynamic_cast<engine::Collider*>(behaviour) || dynamic_cast<engine::Rigidbody*>(behaviour) ||
            dynamic_cast<engine::Renderer*>(behaviour) || dynamic_cast<engine::AudioSource*>(behaviour))
            continue;
        engine::Destroy(behaviour);
    }
}

void ZombieHealth::FallDown()
{
    if (useRagdoll) {
        if (audioEvent) audioEvent->PlaySound(int(IsBot() ? AudioType::enemyDie : AudioType::Death));
        RemoveAllForces();
        // The animator has to stop, or it would write its pose over the bones that physics now
        // moves.
        if (anim) anim->SetEnabled(false);
        return;
    }
    if (anim) {
        // The animator may have been slowed or halted, and at speed 0 the death animation would
        // never advance.
        anim->speed = 1.0f;
        anim->Play("Death");
    }
}

// Hands the limbs over to physics. Clearing the velocity makes the ragdoll start from rest and
// collapse in place.
void ZombieHealth::RemoveAllForces()
{
    for (auto* body : GetComponentsInChildren<engine::Rigidbody>(true)) {
        body->isKinematic = false;
        body->SetVelocity(engine::Vector3::Zero());
    }
}

void ZombieHealth::AfterDeathByMode()
{
    switch (CurrentMode()) {
    case GameEnum::MULTIPLAY_MODE:
    case GameEnum::MATCH_MODE:
    case GameEnum::DEATH_MODE:
        StartRoutine(DelayToRevive());
        break;
    case GameEnum::CHICKEN_MODE: {
        AiBattleLink& link = AiBattleLink::Current();
        BattleDataModel* counters = link.BattleData();
        // A replacement is requested only while kills and living enemies together stay below the
        // total. With a total of 20, 15 kills and 5 alive fill the field, while 15 and 4 leave
        // room for one. Kill takes this body off the lists beforehand so that it does not count as
        // living too.
        const bool fieldFull =
            counters && counters->GetKillCount() + link.LiveEnemyCount() >= counters->GetTotalCount();
        if (!fieldFull) link.ChickenEnemyCreateControl(1.0f);
        break;
    }
    default:
        break;
    }
}

// Removes the body in two steps. It lies for 3 s, then sinks for 1 s, and is destroyed about 4 s
// after the death.
engine::Routine ZombieHealth::DelayDie()
{
    co_await engine::WaitForSeconds(3.0f);
    if (useRagdoll) {
        // Without colliders the ragdoll drops through the floor. An animated body has no such
        // fall, so the other branch moves it down by 2 units.
        for (auto* collider : GetComponentsInChildren<engine::Collider>(true))
            collider->SetEnabled(false);
    } else {
        engine::TweenLocalPositionY(GetTransform(), -2.0f, 1.0f).SetRelative();
    }
    if (CurrentMode() == GameEnum::CHICKEN_MODE) CreateEquipDrop();
    co_await engine::WaitForSeconds(1.0f);
    engine::Destroy(GetSceneObject());
}

void ZombieHealth::CreateEquipDrop()
{
    AiBattleLink& link = AiBattleLink::Current();
    const engine::Template* pickup = link.CollectEquipPrefab();
    if (!pickup) return;
    const int count = engine::Random::Range(1, 4);
    for (int i = 0; i < count; ++i) {
        // Pickups appear around a point 2 units above the body, scattered by up to 1 unit so that
        // they do not overlap exactly.
        const engine::Vector3 at =
            GetTransform()->GetPosition() + engine::Vector3::Up() * 2.0f + engine::Random::InsideUnitSphere();
        engine::SceneObject* made = SceneNodePool::Instance()->CreateObject(pickup, at, engine::Quaternion::Identity());
        if (engine::Transform* parent = link.ControllerTransform()) made->GetTransform()->SetParent(parent, true);
    }
}

// Waits on the dead body itself, so the delay must stay shorter than the roughly 4 s after which
// DelayDie destroys the object and this routine with it.
engine::Routine ZombieHealth::DelayToRevive()
{
    co_await engine::WaitForSeconds(3.0f);
    AiBattleLink& link = AiBattleLink::Current();
    // The battle can end during the wait, and nobody should appear after that.
    if (link.IsGameFinished()) co_return;
    // Match mode asks for a new enemy, while the other modes bring the same participant back with
    // its record and side.
    if (CurrentMode() == GameEnum::MATCH_MODE) {
        link.CreateMatchEnemy();
        co_return;
    }
    if (!record) {
        engine::Log::Error("ZombieHealth '" + GetSceneObject()->GetName() + "': no participant to revive.");
        co_return;
    }
    link.CreateMultiPlayer(engine::Random::Range(1, 5), record, teamMate);
}

void ZombieHealth::AddHealth(float addHealth)
{
    // Healing stops at the maximum. The tree keeps its own copy of the health, so it is told here
    // just as in Damage.
    health = std::min(maxHealth, health + addHealth);
    UpdateHealthBar();
    if (auto* body = _monsterAgent.Get()) body->SetBTHealth(health);
}

}  // namespace game
