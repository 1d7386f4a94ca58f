/*
 * Fills a battle scene with its bots and zombies. Start reads the mode from the save, gathers the
 * way points and launches the mode's routine, which spaces its spawns over time; bodies come out
 * of Spawn and then get their data through IAIBody. The side and slot drawn in Awake decide where
 * the player, his team-mates and the opponents stand. References to bodies, skins and health bars
 * can go empty during the battle, so the later walks over them test each one first.
 */
#include "game/battle/EnemyDemo.h"

#include "engine/core/Engine.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/battle/BattleLayers.h"
#include "game/battle/GameManager.h"
#include "game/battle/IAIBody.h"
#include "game/battle/IHealthBar.h"
#include "game/battle/InitGameManager.h"
#include "game/battle/SportPlayerInfo.h"
#include "game/framework/core/EventCenter.h"
#include "game/framework/data/GameEnum.h"
#include "game/framework/data/SingleModeData.h"
#include "game/framework/data/ZombieModeData.h"
#include "game/framework/save/SaveData.h"
#include "game/framework/state/MediumManager.h"
#include "game/hud/minimap/MiniMapManager.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace game {
namespace {

using engine::Vector3;

// Drops the height, so a facing built from the result turns a body without tilting it.
Vector3 Flat(Vector3 v) { return {v.x, 0.0f, v.z}; }

IAIBody* BodyOf(engine::SceneObject* object) { return object ? object->GetComponent<IAIBody>() : nullptr; }

// Returns the first row with the Id. A miss is logged and gives null, which callers must test
// before use.
template <class Row>
std::shared_ptr<Row> RowById(const std::vector<std::shared_ptr<Row>>& rows, int id, const char* table)
{
    for (const std::shared_ptr<Row>& row : rows)
        if (row->Id == id) return row;
    engine::Log::Error(std::string("EnemyDemo: no ") + table + " row with Id " + std::to_string(id));
    return nullptr;
}

GameEnum Mode() { return GameEnum(SaveData::Instance().GameEnum); }

// The texture is handed in because it has to be read before the material changes shader; here it
// goes into the slot the X-ray shader samples.
void ApplyXRay(engine::Material& material, std::shared_ptr<engine::Texture> texture)
{
    material.SetTexture("_TextureSample0", std::move(texture));
    material.SetColor("_XRayColor", {123.0f / 255.0f, 1.0f, 0.0f, 0.0f});
    material.SetFloat("_XRayBias", 2.96f);
    material.SetFloat("_ASOutlineWidth", 0.03f);
}

}  // namespace

void EnemyDemo::Awake()
{
    instance = engine::Ref<EnemyDemo>(this);
    // The upper bound is exclusive, so the slot is 0 to 4. Both draws are made in Awake because
    // every later side and slot lookup depends on them and must see the same values.
    _playerPosIndex = engine::Random::Range(0, 5);
    _initPosRange = engine::Random::Range(0.0f, 1.0f);
    // Anything below 0.5 puts the player at "MultiMode/Team", so defence always starts him on that
    // side.
    if (Mode() == GameEnum::SPDEFENCE_MODE) _initPosRange = 0.0f;
}

void EnemyDemo::OnDestroy()
{
    // The object may be destroyed before Start has subscribed; then there is nothing to remove.
    if (listening) {
        EventCenter::RemoveListener(EventTypeEnum::StopAllFighting, CallBack<>(this, &EnemyDemo::StopAllFighting));
        EventCenter::RemoveListener(EventTypeEnum::SetEnemyNightVision, CallBack<std::shared_ptr<engine::Shader>>(
                                                                            this, &EnemyDemo::OpenOrCloseNightVision));
    }
    // Cleared only while it still points here, so a spawner that has since taken its place keeps
    // the slot.
    if (instance.Get() == this) instance = {};
}

void EnemyDemo::Start()
{
    listEnemy.clear();
    AIHealthMngDic.clear();
    GameManager* game = GameManager::Instance();
    // A teaching level gets no spawns from here, but the listeners below are still added.
    if (!game->IsTeachLevel) {
        // The points are gathered before the mode's routine starts, because the zombie and
        // battle-royale spawns draw from this list.
        _zombieInitPosList.clear();
        for (engine::SceneObject* point : engine::SceneObject::FindGameObjectsWithTag(BattleLayers::WayPointTag))
            _zombieInitPosList.emplace_back(point);
        switch (Mode()) {
        case GameEnum::SINGLE_MODE:
            SingleModeInit();
            break;
        case GameEnum::ZOMBIE_MODE:
            ZombieModeInit();
            break;
        case GameEnum::MULTIPLAY_MODE:
        case GameEnum::DEATH_MODE:
        case GameEnum::MATCH_MODE:
            MultiModeInit();
            break;
        case GameEnum::CHICKEN_MODE:
            // Each call brings a single bot. Both delays count from here, so the second bot comes
            // about 4 seconds after the first.
            StartRoutine(ChickenEnemyCreateControl(1.0f));
            StartRoutine(ChickenEnemyCreateControl(5.0f));
            break;
        case GameEnum::SURVIVAL_MODE:
        case GameEnum::SPDEFENCE_MODE:
            SurviveModeInit();
            break;
        }
    }
    EventCenter::AddListener(EventTypeEnum::StopAllFighting, CallBack<>(this, &EnemyDemo::StopAllFighting));
    EventCenter::AddListener(EventTypeEnum::SetEnemyNightVision,
                             CallBack<std::shared_ptr<engine::Shader>>(this, &EnemyDemo::OpenOrCloseNightVision));
    listening = true;
}

// Without the row nothing is spawned; the routine uses the row unchecked, so it may only start
// after this test.
void EnemyDemo::SingleModeInit()
{
    singleModeData = SingleRow(GameManager::Instance()->SelectSingleModeID);
    if (!singleModeData) return;
    EnemyCount = singleModeData->Number;
    StartRoutine(SingleModeRoutine());
}

void EnemyDemo::ZombieModeInit()
{
    zombieModeData = ZombieRow(GameManager::Instance()->SelectZombieModeID);
    if (!zombieModeData) return;
    // Floored the same way in ZombieModeRoutine, so the count and the zombies spawned agree: a
    // Number of 12.7 gives 12 in both.
    EnemyCount = int(std::floor(zombieModeData->Number));
    // A developer scene drives its own zombies.
    if (engine::Engine::Current().GetSceneManager().GetActiveScene().GetName() == "ZombieDebug") return;
    StartRoutine(ZombieModeRoutine());
}

void EnemyDemo::MultiModeInit()
{
    // The stage row only supplies the bots' damage here, so a missing row is tolerated and their
    // damage becomes 0.
    singleModeData = SingleRow(SaveData::Instance().SingleStage);
    switch (Mode()) {
    case GameEnum::MULTIPLAY_MODE:
        // This is the size of one side, and the player's own record takes a place in his: index 0
        // gives 3, which spawns 2 team-mates and 3 opponents.
        EnemyCount = SaveData::Instance().MatchPlayerCountIndex + 3;
        StartRoutine(MultiModeRoutine());
        break;
    case GameEnum::DEATH_MODE:
        EnemyCount = 5;
        StartRoutine(MultiModeRoutine());
        break;
    default:
        EnemyCount = 1;
        StartRoutine(CreateMatchEnemy());
        break;
    }
}

void EnemyDemo::SurviveModeInit()
{
    // The same number as BattleOutcome::EndlessKillGoal; UnlessZombieRoutine then adds one per
    // round.
    EnemyCount = 300;
    StartRoutine(UnlessZombieRoutine());
}

std::shared_ptr<SingleModeData> EnemyDemo::SingleRow(int id) const
{
    return RowById(MediumManager::Instance()->m_singleModeDatas, id, "SingleModeData");
}

std::shared_ptr<ZombieModeData> EnemyDemo::ZombieRow(int id) const
{
    return RowById(MediumManager::Instance()->m_zombieModeDatas, id, "ZombieModeData");
}

engine::Transform* EnemyDemo::Group(const char* path) const { return GetTransform()->Find(path); }

// The group names are places in the level and not the sides themselves: a draw of 0.3 puts the
// player at "MultiMode/Team", one of 0.7 at "MultiMode/Enemy". OpposingSide tests the same value,
// so the two never return the same group.
engine::Transform* EnemyDemo::PlayerSide() const
{
    return Group(_initPosRange < 0.5f ? "MultiMode/Team" : "MultiMode/Enemy");
}

engine::Transform* EnemyDemo::OpposingSide() const
{
    return Group(_initPosRange < 0.5f ? "MultiMode/Enemy" : "MultiMode/Team");
}

namespace {
// Child `index` of a marker group, or none (logged) when the level lacks it.
engine::Transform* PointOf(engine::Transform* side, int index)
{
    if (side && index >= 0 && index < side->GetChildCount()) return side->GetChild(index);
    engine::Log::Error("EnemyDemo: the level has no spawn point " + std::to_string(index) +
                       (side ? " in " + side->GetSceneObject()->GetName() : std::string(" (no group)")));
    return nullptr;
}
}  // namespace

// Falls back to the spawner's own position when the level lacks the slot, so callers always get a
// usable point.
Vector3 EnemyDemo::GetPlayerInitPos() const
{
    engine::Transform* point = PointOf(PlayerSide(), _playerPosIndex);
    return point ? point->GetPosition() : GetTransform()->GetPosition();
}

// Looks from the player's slot to the slot of the same index across the field. The vector is not
// normalized: its length is the flat distance between the two.
Vector3 EnemyDemo::GetPlayerDirect() const
{
    engine::Transform* target = PointOf(OpposingSide(), _playerPosIndex);
    if (!target) return Vector3::Forward();
    return Flat(target->GetPosition() - GetPlayerInitPos());
}

// Null when the template is missing, so each caller tests the result. The facing argument is a
// world position to look at and not a direction; with null the body keeps the identity rotation.
engine::SceneObject* EnemyDemo::Spawn(const std::string& path, Vector3 at, const Vector3* facing, bool teammate)
{
    std::shared_ptr<engine::Template> original = engine::Resources::Load<engine::Template>(path);
    if (!original) {
        engine::Log::Error("EnemyDemo: no body template '" + path + "'; nothing spawned");
        return nullptr;
    }
    engine::SceneObject* body = engine::Instantiate(*original, at, engine::Quaternion::Identity(), nullptr);
    if (facing) {
        const Vector3 forward = Flat(*facing - at);
        // A target straight above or below leaves no flat direction, and the rotation then stays
        // as it is.
        if (forward.SqrMagnitude() > 0.0f) body->GetTransform()->SetForward(forward);
    }
    MiniMapManager::Mark(body->GetTransform(), teammate);
    return body;
}

// The word list is indexed by the number of WeaponTypeEnum, so its order has to follow that enum.
// No gun means the pistol body, and a number outside 0 to 4 is clamped: 7 gives "ShotGun".
std::string EnemyDemo::BotTemplate(const SportPlayerInfo& info, bool teammate)
{
    static constexpr const char* Words[] = {"Pistol", "SMG", "Rifle", "SR", "ShotGun"};
    const int kind = info.GunData ? int(info.GunData->WeaponTypeEnum) : 0;
    const char* word = Words[std::clamp(kind, 0, 4)];
    return teammate ? std::string("Prefabs/Team/") + word + "TeammateNew"
                    : std::string("Prefabs/Enemy/") + word + "EnemyNew";
}

// Remembers the skins for later night vision switches and, when it is already on, applies it at
// once, so that a body spawned late looks like the rest.
void EnemyDemo::RegisterSkins(engine::SceneObject& body)
{
    for (engine::SkinnedMeshRenderer* skin : body.GetComponentsInChildren<engine::SkinnedMeshRenderer>()) {
        _enemysSkins.emplace_back(skin);
        if (_isNightVision) SetNightVision(*skin);
    }
}

// Spawns the bot of roster place i, looking at the same slot of the other side. The player's own
// record is skipped, as his body does not come from here; a missing spawn or facing point also
// means no bot.
void EnemyDemo::CreateMultiPlayer(int i, std::shared_ptr<SportPlayerInfo> info, bool teammate)
{
    if (!info || info->IsPlayer) return;
    engine::Transform* spawnSide = teammate ? PlayerSide() : OpposingSide();
    engine::Transform* faceSide = teammate ? OpposingSide() : PlayerSide();
    // Place 0 of the player's roster is his own, so team-mates start at i = 1 and step over his
    // slot: with _playerPosIndex 2, places 1, 2, 3 and 4 take slots 0, 1, 3 and 4. Opponents use
    // their place directly.
    const int j = teammate ? (i - 1 < _playerPosIndex ? i - 1 : i) : i;
    engine::Transform* spawnPoint = PointOf(spawnSide, j);
    engine::Transform* facePoint = PointOf(faceSide, j);
    if (!spawnPoint || !facePoint) return;
    const Vector3 facing = facePoint->GetPosition();
    engine::SceneObject* body = Spawn(BotTemplate(*info, teammate), spawnPoint->GetPosition(), &facing, teammate);
    if (!body) return;
    if (IAIBody* agent = BodyOf(body)) {
        agent->SetData(singleModeData ? singleModeData->Damage : 0.0f, info);
        agent->SetTeammate(teammate);
    }
    body->SetName(info->Name);
    if (teammate) {
        listTeam.emplace_back(body);
    } else {
        listEnemy.emplace_back(body);
        RegisterSkins(*body);
    }
}

engine::Routine EnemyDemo::MultiModeRoutine()
{
    co_await engine::NextFrame();
    GameManager* game = GameManager::Instance();
    engine::Log::Error(std::to_string(game->OneSportPlayerList.size()) + "  " +
                       std::to_string(game->TwoSportPlayerList.size()));
    for (int side = 0; side < 2; ++side) {
        for (int i = 0; i < EnemyCount; ++i) {
            // Fetched again on each turn instead of being held across the waits, so a roster
            // changed meanwhile is read as it stands.
            const auto& list =
                side == 0 ? GameManager::Instance()->OneSportPlayerList : GameManager::Instance()->TwoSportPlayerList;
            if (i < int(list.size()))
                CreateMultiPlayer(i, list[std::size_t(i)], side == 0);
            else
                engine::Log::Error("EnemyDemo: the roster has no record " + std::to_string(i) + "; none spawned");
            co_await engine::WaitForSeconds(0.1f);
        }
    }
}

// The one-on-one has no fixed slots: the opponent's point and the point he looks at are drawn
// separately, each from its whole group.
engine::Routine EnemyDemo::CreateMatchEnemy()
{
    co_await engine::NextFrame();
    std::shared_ptr<SportPlayerInfo> info = GameManager::Instance()->FightPlayerInfo;
    engine::Transform* opposing = OpposingSide();
    engine::Transform* own = PlayerSide();
    // An empty group has no child to draw, so the child counts are tested along with the pointers.
    if (!info || !opposing || !own || opposing->GetChildCount() == 0 || own->GetChildCount() == 0) {
        engine::Log::Error("EnemyDemo: no one-on-one opponent or no spawn points; none spawned");
        co_return;
    }
    const Vector3 at = opposing->GetChild(engine::Random::Range(0, opposing->GetChildCount()))->GetPosition();
    const Vector3 facing = own->GetChild(engine::Random::Range(0, own->GetChildCount()))->GetPosition();
    engine::SceneObject* body = Spawn(BotTemplate(*info, false), at, &facing);
    if (!body) co_return;
    if (IAIBody* agent = BodyOf(body)) {
        agent->SetData(singleModeData ? singleModeData->Damage : 0.0f, info);
        agent->SetTeammate(false);
    }
    body->SetName(info->Name);
    listEnemy.emplace_back(body);
    RegisterSkins(*body);
}

// Stage bots share the "ZombieMode" points, with the body kind and the point drawn anew for each
// bot, so several may start at the same point.
void EnemyDemo::CreateSingleBot()
{
    engine::Transform* points = Group("ZombieMode");
    if (!points || points->GetChildCount() == 0) {
        engine::Log::Error("EnemyDemo: the level has no 'ZombieMode' points; no bot spawned");
        return;
    }
    const std::string path = "Prefabs/Enemy/" + enemyName[std::size_t(engine::Random::Range(0, 5))] + "EnemyNew";
    const Vector3 at = points->GetChild(engine::Random::Range(0, points->GetChildCount()))->GetPosition();
    engine::SceneObject* body = Spawn(path, at, nullptr);
    if (!body) return;
    // No player record is passed for a stage bot, which is why the walks over the lists test
    // Info() before using it.
    if (IAIBody* agent = BodyOf(body)) agent->SetData(singleModeData ? singleModeData->Damage : 0.0f, nullptr);
    listEnemy.emplace_back(body);
}

engine::Routine EnemyDemo::SingleModeRoutine()
{
    co_await engine::NextFrame();
    // Copied before the waits, so the pace and number stay fixed even if singleModeData is
    // replaced later.
    const float span = singleModeData->InitSpan;
    const int number = singleModeData->Number;
    // The scene can be up well before the fight begins; no bot appears until the game is marked as
    // started.
    co_await engine::WaitUntil([] { return GameManager::Instance()->IsStart; });
    for (int i = 0; i < number; ++i) {
        CreateSingleBot();
        co_await engine::WaitForSeconds(span);
    }
}

// Splits the row's Type at '&': "1&3" gives tiers 1 and 3. Repeats are kept and weigh the later
// draw, so "1&1&2" yields tier 1 two times in three. A part that is not a number is skipped, and
// an empty result makes CreateZombie spawn nothing.
std::vector<int> EnemyDemo::ZombieTiers(const ZombieModeData& row) const
{
    std::vector<int> tiers;
    std::stringstream parts(row.Type);
    for (std::string part; std::getline(parts, part, '&');) {
        try {
            tiers.push_back(std::stoi(part));
            engine::Log::Info("生成的僵尸类型" + part);
        } catch (const std::exception&) {
            engine::Log::Error("EnemyDemo: zombie row " + std::to_string(row.Id) + " names tier '" + part +
                               "'; skipped");
        }
    }
    return tiers;
}

// Draws way points at random until one is far enough from the player, which keeps the choice
// varied. The number of draws is limited, since in a small level no point may qualify; the
// farthest one drawn is used then.
Vector3 EnemyDemo::ZombieSpawnPoint() const
{
    std::vector<engine::SceneObject*> points;
    for (const auto& point : _zombieInitPosList)
        if (point) points.push_back(point.Get());
    if (points.empty()) {
        engine::Log::Error("EnemyDemo: the level has no 'WayPoint'; the zombie comes at the spawner");
        return GetTransform()->GetPosition();
    }
    InitGameManager* controller = InitGameManager::Instance();
    // Until the player's controller exists, his planned start position stands in for him.
    const Vector3 player = controller && controller->FPSController
                               ? controller->FPSController->GetTransform()->GetPosition()
                               : GetPlayerInitPos();
    Vector3 best = points.front()->GetTransform()->GetPosition();
    // Below any squared distance, so the first draw always becomes the best so far, even at
    // distance 0.
    float bestDistance = -1.0f;
    for (int tries = 0; tries < MaxPointDraws; ++tries) {
        const Vector3 at =
            points[std::size_t(engine::Random::Range(0, int(points.size())))]->GetTransform()->GetPosition();
        // Left squared to save the root; the limit is squared too, so 20 m compares as 400.
        const float distance = (at - player).SqrMagnitude();
        if (distance > FarPointSqrDistance) return at;
        if (distance > bestDistance) {
            bestDistance = distance;
            best = at;
        }
    }
    engine::Log::Error("EnemyDemo: no way point farther than 20 m from the player after " +
                       std::to_string(MaxPointDraws) + " draws; the farthest drawn is used");
    return best;
}

// Draws a tier from the row's list, then a zombie name within that tier, so each entry of the list
// has the same chance however many names its tier holds.
void EnemyDemo::CreateZombie(const std::vector<int>& tiers, float hpRadio, float dmgRadio)
{
    if (tiers.empty()) return;
    const int tier = tiers[std::size_t(engine::Random::Range(0, int(tiers.size())))];
    const auto& types = MediumManager::Instance()->zombieTypeList;
    // Tiers count from 1 and the lists from 0: tier 2 reads types[1]. The test guards both the
    // range and a tier without names, from which nothing could be drawn.
    if (tier < 1 || tier > int(types.size()) || types[std::size_t(tier - 1)].empty()) {
        engine::Log::Error("EnemyDemo: no zombie of tier " + std::to_string(tier) + "; none spawned");
        return;
    }
    const auto& names = types[std::size_t(tier - 1)];
    const std::string& name = names[std::size_t(engine::Random::Range(0, int(names.size())))];
    engine::SceneObject* body = Spawn("Prefabs/Zombie/" + name, ZombieSpawnPoint(), nullptr);
    if (!body) return;
    if (IAIBody* agent = BodyOf(body)) agent->SetData(hpRadio, dmgRadio);
    RegisterSkins(*body);
}

engine::Routine EnemyDemo::ZombieModeRoutine()
{
    co_await engine::NextFrame();
    co_await engine::WaitUntil([] { return GameManager::Instance()->IsStart; });
    // The routine keeps its own reference, so the row stays alive and unchanged in identity across
    // the waits even if the member is reassigned.
    const std::shared_ptr<ZombieModeData> row = zombieModeData;
    const std::vector<int> tiers = ZombieTiers(*row);
    const int number = int(std::floor(row->Number));
    for (int i = 0; i < number; ++i) {
        CreateZombie(tiers, row->HpRadio, row->DmgRadio);
        co_await engine::WaitForSeconds(row->InitSpan);
    }
}

// Sends the first zombie as soon as the game starts, then one every 5 seconds, each from the row
// of the next level. The broadcast carries the level just used, before it is raised: the first
// one, about 5 seconds in, says 2.
engine::Routine EnemyDemo::UnlessZombieRoutine()
{
    co_await engine::WaitUntil([] { return GameManager::Instance()->IsStart; });
    zombieUnlessLevel = 1;
    zombieModeData = ZombieRow(zombieUnlessLevel);
    if (zombieModeData) CreateZombie(ZombieTiers(*zombieModeData), zombieModeData->HpRadio, zombieModeData->DmgRadio);
    zombieUnlessLevel += 1;
    EnemyCount += 1;
    while (GameManager::Instance()->IsUnlessZombie) {
        co_await engine::WaitForSeconds(5.0f);
        // The flag may have been cleared during the wait; without this second test one more zombie
        // would come after the end.
        if (!GameManager::Instance()->IsUnlessZombie) break;
        // Past the last row the last one keeps coming.
        if (std::shared_ptr<ZombieModeData> row = ZombieRow(zombieUnlessLevel)) zombieModeData = row;
        if (zombieModeData)
            CreateZombie(ZombieTiers(*zombieModeData), zombieModeData->HpRadio, zombieModeData->DmgRadio);
        EventCenter::Broadcast<int>(EventTypeEnum::ReflashZombieUnlessLevelInfo, zombieUnlessLevel);
        zombieUnlessLevel += 1;
        EnemyCount += 1;
    }
}

// Brings one bot after the delay, at a way point inside the circle if the draws find one. When
// none of them does, the last point drawn is used.
engine::Routine EnemyDemo::ChickenEnemyCreateControl(float delay)
{
    co_await engine::WaitForSeconds(delay);
    engine::Log::Info("创建吃鸡模式玩家");
    std::vector<engine::SceneObject*> points;
    for (const auto& point : _zombieInitPosList)
        if (point) points.push_back(point.Get());
    if (points.empty()) {
        engine::Log::Error("EnemyDemo: the level has no 'WayPoint'; no battle-royale bot");
        co_return;
    }
    InitGameManager* controller = InitGameManager::Instance();
    Vector3 at = points.front()->GetTransform()->GetPosition();
    bool inside = false;
    for (int tries = 0; tries < MaxPointDraws && !inside; ++tries) {
        at = points[std::size_t(engine::Random::Range(0, int(points.size())))]->GetTransform()->GetPosition();
        // Without a controller there is no circle to ask about, so any point counts as inside.
        inside = !controller || !controller->CheckIsOutOfCircle(at);
        if (!inside) engine::Log::Info("CheckInitPos....");
    }
    if (!inside) engine::Log::Error("EnemyDemo: no way point inside the circle; the bot starts outside it");
    std::shared_ptr<SportPlayerInfo> info = GameManager::Instance()->GetASportPlayerInfo(-1000);
    info->IsBadGuy = true;
    engine::SceneObject* body = Spawn(BotTemplate(*info, false), at, nullptr);
    if (!body) co_return;
    if (IAIBody* agent = BodyOf(body)) {
        agent->SetData(0.0f, info);
        agent->SetTeammate(false);
    }
    body->SetName(info->Name);
    listEnemy.emplace_back(body);
    RegisterSkins(*body);
    engine::Log::Info("创建玩家完成");
}

// A second bar for the same UID replaces the first.
void EnemyDemo::SetAIHealthMng(int UID, engine::Component* bar)
{
    AIHealthMngDic[UID] = engine::Ref<engine::Component>(bar);
}

// A UID without a bar, a bar that is gone, or a component that is no IHealthBar is passed over
// silently.
void EnemyDemo::ShowAIEmociton(int UID, int emoID)
{
    auto it = AIHealthMngDic.find(UID);
    if (it == AIHealthMngDic.end() || !it->second) return;
    if (auto* bar = dynamic_cast<IHealthBar*>(it->second.Get())) bar->ShowEmoticon(emoID);
}

void EnemyDemo::FreshAIMvpShow()
{
    GameManager* game = GameManager::Instance();
    int best = 0;
    int mvp = 0;
    bool found = false;
    auto consider = [&](const std::shared_ptr<SportPlayerInfo>& info) {
        // On equal scores the later one wins, and team-mates are considered after opponents: with
        // opponents at 5 and 7 and a team-mate at 7, the team-mate is chosen. Scores below 0 never
        // count.
        if (info && info->Score >= best) {
            best = info->Score;
            mvp = info->UID;
            found = true;
        }
    };
    for (const auto& info : game->TwoSportPlayerList)
        consider(info);
    // Starts at 1 because place 0 is the player's own record, which is compared separately below.
    for (std::size_t i = 1; i < game->OneSportPlayerList.size(); ++i)
        consider(game->OneSportPlayerList[i]);
    InitGameManager* controller = InitGameManager::Instance();
    if (controller && controller->battleData->GetPlayerKIllCount() >= best) return;
    // Every bar is told yes or no, so the mark also leaves its former holder.
    for (const auto& [uid, component] : AIHealthMngDic)
        if (auto* bar = component ? dynamic_cast<IHealthBar*>(component.Get()) : nullptr)
            bar->ShowMvp(found && uid == mvp);
}

void EnemyDemo::CheckAIKillCount()
{
    for (const auto* list : {&listEnemy, &listTeam})
        for (const auto& body : *list)
            if (IAIBody* agent = BodyOf(body.Get()); agent && agent->Info()) agent->CheckMasterMode();
}

// Finds the body whose record has the controller's QPlayerUid. Values under 1000 give null without
// a search, and only opponents are looked at; a body already gone is skipped.
engine::SceneObject* EnemyDemo::GetKillPlayerEnemy() const
{
    InitGameManager* controller = InitGameManager::Instance();
    if (!controller || controller->QPlayerUid < 1000) return nullptr;
    for (const auto& body : listEnemy)
        if (IAIBody* agent = BodyOf(body.Get()); agent && agent->Info() && agent->Info()->UID == controller->QPlayerUid)
            return body.Get();
    return nullptr;
}

void EnemyDemo::StopAllFighting()
{
    for (const auto* list : {&listEnemy, &listTeam})
        for (const auto& body : *list)
            if (IAIBody* agent = BodyOf(body.Get())) agent->StopAIBehavior();
}

void EnemyDemo::SetNightVision(engine::SkinnedMeshRenderer& skin)
{
    std::shared_ptr<engine::Material> material = skin.GetMaterial();
    // The X-ray shader is known only after OpenOrCloseNightVision has received it once; before
    // that the skin keeps its own look.
    if (!material || !_xRayShader) return;
    // Read while the old shader is still set, since the new one takes its texture from another
    // slot.
    std::shared_ptr<engine::Texture> texture = material->GetMainTexture();
    material->SetShader(_xRayShader);
    ApplyXRay(*material, std::move(texture));
}

void EnemyDemo::OpenOrCloseNightVision(std::shared_ptr<engine::Shader> shader)
{
    if (!shader) return;
    for (const auto& skin : _enemysSkins) {
        std::shared_ptr<engine::Material> material = skin ? skin->GetMaterial() : nullptr;
        if (!material) continue;
        std::shared_ptr<engine::Texture> texture = material->GetMainTexture();
        material->SetShader(shader);
        // The shader's name decides the direction: one containing "XRay" switches night vision on,
        // any other switches it off and needs none of the X-ray values.
        if (shader->GetName().find("XRay") == std::string::npos) {
            _isNightVision = false;
            continue;
        }
        // Kept for RegisterSkins, which has no event to take the shader from when it dresses a new
        // body.
        _xRayShader = shader;
        ApplyXRay(*material, std::move(texture));
        _isNightVision = true;
    }
}

}  // namespace game
