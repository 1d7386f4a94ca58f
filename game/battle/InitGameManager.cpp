/*
 * Runs one battle scene from set-up to result. Start builds the HUD and touch controls, places the
 * player rig, prepares effects and skills, and adds the catch plane or the pickups by game mode;
 * later steps use what earlier ones made, so their order matters. Update counts the battle time,
 * drives the battle royale's circle and background kills, and hides the warning when its time is
 * up. Victory and Defeat are the two ends: the first to run sets the result in GameManager, stops
 * the controls and opens the end panel.
 */
#include "game/battle/InitGameManager.h"

#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/Resources.h"
#include "engine/render/Camera.h"
#include "game/battle/BattleLayers.h"
#include "game/battle/EnemyDemo.h"
#include "game/battle/GameManager.h"
#include "game/battle/IPlayerRig.h"
#include "game/battle/ITouchControls.h"
#include "game/battle/tutorial/TeachLevelCtrl.h"
#include "game/framework/audio/AudioManager.h"
#include "game/framework/core/EventCenter.h"
#include "game/framework/data/SkillData.h"
#include "game/framework/resources/SceneNodePool.h"
#include "game/framework/save/SaveData.h"
#include "game/framework/state/MediumManager.h"
#include "game/framework/ui/UIManager.h"

#include <algorithm>
#include <string>

namespace game {
namespace {

// Templates keep their plain name in the battle: other parts look them up by it.
engine::SceneObject* StripClone(engine::SceneObject* made)
{
    std::string name = made->GetName();
    // The 7 is the length of "(Clone)": "Player(Clone)" becomes "Player", and a name without the
    // suffix stays as it is.
    if (const std::size_t at = name.find("(Clone)"); at != std::string::npos) name.erase(at, 7);
    made->SetName(name);
    return made;
}

engine::SceneObject* CreateNamed(const std::shared_ptr<engine::Template>& original, const char* what)
{
    // An unset template is logged and gives null; the caller's Ref then tests false, and later
    // uses of that object are skipped.
    if (!original) {
        engine::Log::Error(std::string("InitGameManager: the ") + what + " template is not set; nothing created");
        return nullptr;
    }
    return StripClone(engine::Instantiate(*original));
}

// Tolerates a missing object, so the end of a battle runs through even when the HUD or an effect
// was never made.
void SetActive(const engine::Ref<engine::SceneObject>& object, bool active)
{
    if (object) object->SetActive(active);
}

// A child of `root` by path, whether active or not; none when either is missing.
engine::SceneObject* ChildAt(const engine::Ref<engine::SceneObject>& root, const char* path)
{
    if (!root) return nullptr;
    engine::Transform* found = root->GetTransform()->Find(path);
    return found ? found->GetSceneObject() : nullptr;
}

// May return null after logging; SetUpEffects and the play methods test the template before using
// it.
std::shared_ptr<engine::Template> LoadEffect(const char* path)
{
    std::shared_ptr<engine::Template> effect = engine::Resources::Load<engine::Template>(path);
    if (!effect) engine::Log::Error(std::string("InitGameManager: no effect template '") + path + "'");
    return effect;
}

}  // namespace

// Read from the save on each call rather than kept, so a change of the saved mode shows at once.
GameEnum InitGameManager::Mode() { return GameEnum(SaveData::Instance().GameEnum); }

// Null when the rig was not created or carries no such component, so callers test the result.
IPlayerRig* InitGameManager::Rig() const { return FPSController ? FPSController->GetComponent<IPlayerRig>() : nullptr; }

ITouchControls* InitGameManager::Touch() const { return TouchHUD ? TouchHUD->GetComponent<ITouchControls>() : nullptr; }

void InitGameManager::Awake()
{
    battleData = std::make_shared<BattleDataModel>();
    instance = engine::Ref<InitGameManager>(this);
}

void InitGameManager::OnDestroy()
{
    // Clears the shared pointer only while it still names this object; a controller that
    // registered itself in the meantime stays reachable.
    if (instance.Get() == this) instance = {};
}

void InitGameManager::Start()
{
    GameManager* game = GameManager::Instance();
    game->ThisTimePlayCount += 1;
    IsGameFinished = false;
    StreakKillCount = 0;
    Timer = 0.0f;
    // The integer upper bound is excluded, as DrawUnusedPoint also relies on, so the first
    // background kill waits 1 to 5 whole seconds.
    KillSomeOneTimer = float(engine::Random::Range(1, 6));
    engine::SceneObject* pools = engine::SceneObject::Create("Pools");
    engine::SceneObject::Create("ParticlePools")->GetTransform()->SetParent(pools->GetTransform(), false);
    // Must come before PlacePlayer, which hands the touch controls' ammo line to the rig.
    CreateScreen();
    PlacePlayer();
    // Only after PlacePlayer, since FPSController is empty until the rig exists.
    if (TeachLevelCtrl* teach = TeachLevelCtrl::Instance(); teach && game->IsTeachLevel) teach->_player = FPSController;
    // SetUpSkills searches this list, so it has to be filled first.
    skillDatas = MediumManager::Instance()->m_skillDatas;
    SetUpEffects();
    SetUpSkills();
    StartMusic();
    MediumManager::Instance()->LastEnterTime = engine::DateTime::Now();
    // Both camera references start on the same object and stay empty when the scene has no main
    // camera.
    if (engine::Camera* main = engine::Camera::GetMain()) {
        PlayMainCamera = engine::Ref<engine::SceneObject>(main->GetSceneObject());
        PlayerViewCamera = PlayMainCamera;
    }
    SaveData::Instance().GamePlayTotal += 1;
    // Uses the marker position that PlacePlayer stored. The battle royale gets no catch plane, and
    // gets pickups instead unless it is the tutorial.
    if (Mode() != GameEnum::CHICKEN_MODE) CreateGroundPlane();
    if (Mode() == GameEnum::CHICKEN_MODE && !game->IsTeachLevel) CreateCollectEquip();
}

void InitGameManager::CreateScreen()
{
    BattleHUD = engine::Ref<engine::SceneObject>(CreateNamed(BattleHUDObj, "HUD"));
    TouchHUD = engine::Ref<engine::SceneObject>(CreateNamed(TouchHUDObj, "touch controls"));
}

void InitGameManager::PlacePlayer()
{
    engine::SceneObject* marker = engine::SceneObject::Find("Player");
    if (!marker) {
        engine::Log::Error("InitGameManager: the scene holds no object named 'Player'; the player is not placed");
        return;
    }
    // This is the scene's marker, not the rig: it is moved to the start point first, and the rig
    // then copies its position and rotation.
    playerTransform = engine::Ref<engine::Transform>(marker->GetTransform());
    EnemyDemo* spawner = EnemyDemo::Instance();
    // In the tutorial, or without a spawner, the player starts where the marker stands in the
    // scene.
    if (!GameManager::Instance()->IsTeachLevel && spawner) {
        playerTransform->SetPosition(spawner->GetPlayerInitPos());
        const engine::Vector3 facing = spawner->GetPlayerDirect();
        // A zero vector gives no direction to face, so the marker's own rotation is kept.
        if (facing.SqrMagnitude() > 0.0f) playerTransform->SetForward(facing);
    }
    if (!FPSControllerObj) {
        engine::Log::Error("InitGameManager: the player rig template is not set; no player");
        return;
    }
    // Lifts the rig 0.1 units along the marker's up axis so that it does not start level with the
    // marker.
    const engine::Vector3 at = playerTransform->GetPosition() + playerTransform->GetUp() * 0.1f;
    engine::SceneObject* rig =
        StripClone(engine::Instantiate(*FPSControllerObj, at, playerTransform->GetRotation(), nullptr));
    FPSController = engine::Ref<engine::SceneObject>(rig);
    if (IPlayerRig* face = Rig(); face && Touch()) face->SetAmmoText(Touch()->BulletText());
}

void InitGameManager::SetUpSkills()
{
    const SaveList<int>& selected = SaveData::Instance().PlayerData.PlayerSelectSkill;
    if (!selected || selected->empty()) return;
    ITouchControls* touch = Touch();
    if (!touch) {
        engine::Log::Error("InitGameManager: the touch controls have no skill bar; skills not set up");
        return;
    }
    // The button index is the place in the selection, so an unknown id leaves a gap: for ids 3,
    // 99, 5 with no row 99, buttons 0 and 2 are set up.
    for (std::size_t i = 0; i < selected->size(); ++i) {
        const int id = (*selected)[i];
        auto row =
            std::find_if(skillDatas.begin(), skillDatas.end(), [id](const auto& skill) { return skill->ID == id; });
        if (row == skillDatas.end()) {
            engine::Log::Error("InitGameManager: no skill row with id " + std::to_string(id) + "; button skipped");
            continue;
        }
        touch->SetUpSkill(int(i), *row);
    }
}

void InitGameManager::SetUpEffects()
{
    engine::SceneObject* canvas = engine::SceneObject::Find("UICanvas");
    if (!canvas) {
        engine::Log::Error("InitGameManager: the scene holds no 'UICanvas'; no screen effects");
        return;
    }
    // Stays unset when there is no canvas, which makes PlayZhuaEffect and PlayNianYeEffect return
    // at once.
    _effectParent = engine::Ref<engine::Transform>(canvas->GetTransform());
    std::shared_ptr<engine::Template> banner = LoadEffect("Prefabs/UI/Effect/HeadShot 1");
    // This template and the next are only kept here; each play takes its own object from the pool.
    // The banner and the warning are made once and reused.
    _zhuaEffect = LoadEffect("Prefabs/UI/Effect/Zhua");
    _nianyeEffect = LoadEffect("Prefabs/UI/Effect/NianYe");
    std::shared_ptr<engine::Template> warning = LoadEffect("Prefabs/UI/Effect/Warning");
    SceneNodePool* pool = SceneNodePool::Instance();
    if (banner) {
        engine::SceneObject* effect = pool->CreateObject(banner.get(), _effectParent.Get());
        effect->GetTransform()->SetLocalPosition(EffectInitPos);
        effect->GetTransform()->SetLocalEulerAngles({-108.0f, 0.0f, 0.0f});
        _headShot1Effect = engine::Ref<engine::SceneObject>(effect);
    }
    if (warning) {
        engine::SceneObject* effect = pool->CreateObject(warning.get(), _effectParent.Get());
        effect->GetTransform()->SetLocalPosition(EffectInitPos);
        // Starts hidden because PlayWarningTip begins its countdown only from an inactive warning.
        effect->SetActive(false);
        _warningEffect = engine::Ref<engine::SceneObject>(effect);
    }
}

void InitGameManager::StartMusic()
{
    const GameEnum mode = Mode();
    // In the two match modes the music that is already playing is left alone.
    if (mode != GameEnum::MATCH_MODE && mode != GameEnum::MULTIPLAY_MODE)
        AudioManager::Instance()->ChangeBgm(AudioType::zombieBGM);
}

void InitGameManager::CreateGroundPlane()
{
    std::shared_ptr<engine::Template> plane = engine::Resources::Load<engine::Template>("Prefabs/Plane");
    if (!plane || !playerTransform) {
        engine::Log::Error("InitGameManager: no 'Prefabs/Plane' or no player marker; no catch plane");
        return;
    }
    const engine::Vector3 marker = playerTransform->GetPosition();
    // The plane lies 15 units below the marker and follows it in x only: a marker at (4, 2, 30)
    // puts it at (4, -13, 0).
    engine::Instantiate(*plane, {marker.x, marker.y - 15.0f, 0.0f}, engine::Quaternion::Identity(), nullptr);
}

void InitGameManager::Update()
{
    // Battle time waits for IsStart; the circle, the background kills and the warning below do not
    // check that flag.
    if (GameManager::Instance()->IsStart) Timer += engine::Time::DeltaTime();
    if (IsGameFinished) return;
    if (Mode() == GameEnum::CHICKEN_MODE) {
        ShrinkChickenCircle();
        ChickenRandomKill();
    }
    if (isShowWarning) {
        // Counts down what PlayWarningTip set; clearing the flag at zero ends the countdown until
        // the next warning.
        warningTimer -= engine::Time::DeltaTime();
        if (warningTimer <= 0.0f) {
            SetActive(_warningEffect, false);
            isShowWarning = false;
        }
    }
}

// Reversible, unlike StopBattleControls: EnableOperate clears the flag and shows the touch
// controls again.
void InitGameManager::DisableOperate()
{
    disableControl = true;
    SetActive(TouchHUD, false);
}

void InitGameManager::EnableOperate()
{
    disableControl = false;
    SetActive(TouchHUD, true);
    // ChildAt finds inactive children too, so a crosshair that was switched off can be shown again
    // here.
    if (engine::SceneObject* crossHair = ChildAt(FPSController, "Canvas/CrossHair")) crossHair->SetActive(true);
}

void InitGameManager::HideKillBanner() { SetActive(_headShot1Effect, false); }

void InitGameManager::StopBattleControls()
{
    SetActive(TouchHUD, false);
    // True tells the rig that the battle is over, so it also hides the damage markers and the
    // crosshair image; StopPing passes false.
    if (IPlayerRig* rig = Rig()) rig->StopControl(true);
    if (engine::SceneObject* top = ChildAt(BattleHUD, "BattleHUD")) top->SetActive(false);
}

void InitGameManager::OpenEndPanel(bool victory)
{
    const GameEnum mode = Mode();
    // Multiplay shows the scoreboard after a win or a loss, death mode only after a win. A lost
    // death match and the other modes get the completion panel.
    const bool scoreboard = mode == GameEnum::MULTIPLAY_MODE || (victory && mode == GameEnum::DEATH_MODE);
    UIManager* ui = UIManager::Instance();
    const UIPanelType panel = scoreboard ? UIPanelType::UIMutilInfoPanel : UIPanelType::UICompletePanel;
    if (scoreboard) {
        AudioManager::Instance()->PlaySound(victory ? AudioType::matchWin : AudioType::matchLoose);
        EventCenter::Broadcast<>(EventTypeEnum::StopAllFighting);
        // By identity: the first panel of a scene keeps its copy's name.
        UIBase* top = ui->GetTopObj();
        // The scoreboard may already be open when the battle ends; pushing it again would stack a
        // second one on top.
        if (top && top == ui->GetUI(UIPanelType::UIMutilInfoPanel)) return;
    }
    if (victory)
        ui->PushPanel(panel, 1.0f);
    else
        ui->PushPanel(panel);
}

void InitGameManager::Victory()
{
    // The first result stands: a Defeat that follows a Victory, or a repeated call, changes
    // nothing.
    if (ended) return;
    ended = true;
    StopAllRoutines();
    // Update returns early once IsGameFinished is set, so its countdown would no longer hide the
    // warning.
    SetActive(_warningEffect, false);
    isShowWarning = false;
    HideKillBanner();
    GameManager* game = GameManager::Instance();
    game->IsWin = true;
    game->IsUnlessZombie = false;
    disableControl = true;
    IsGameFinished = true;
    StopBattleControls();
    OpenEndPanel(true);
}

void InitGameManager::Defeat()
{
    if (ended) return;
    ended = true;
    StopAllRoutines();
    HideKillBanner();
    GameManager* game = GameManager::Instance();
    game->IsWin = false;
    game->IsUnlessZombie = false;
    IsGameFinished = true;
    // In multiplay a defeat leaves out the player's death scene and goes straight to the
    // scoreboard.
    if (Mode() != GameEnum::MULTIPLAY_MODE)
        if (IPlayerRig* rig = Rig()) rig->PlayDeath();
    StopBattleControls();
    OpenEndPanel(false);
}

// Halts control and fighting without deciding the battle: neither ended nor IsGameFinished is set,
// so Victory or Defeat can still follow.
void InitGameManager::StopPing()
{
    SetActive(TouchHUD, false);
    if (IPlayerRig* rig = Rig()) rig->StopControl(false);
    EventCenter::Broadcast<>(EventTypeEnum::StopAllFighting);
}

void InitGameManager::PlayWarningTip()
{
    if (_warningEffect && !_warningEffect->IsActiveSelf()) {
        _warningEffect->SetActive(true);
        isShowWarning = true;
    }
    // Each call restarts the full three seconds, even with the warning showing: calls at 0 s and 2
    // s hide it at about 5 s.
    warningTimer = 3.0f;
}

// When started on this component, a pending wait is cancelled by the StopAllRoutines call in
// Victory and Defeat.
engine::Routine InitGameManager::CloseWarningTip(float delay)
{
    co_await engine::WaitForSeconds(delay);
    SetActive(_warningEffect, false);
}

void InitGameManager::PlayZhuaEffect()
{
    if (!_zhuaEffect || !_effectParent) return;
    SceneNodePool* pool = SceneNodePool::Instance();
    engine::SceneObject* effect = pool->CreateObject(_zhuaEffect.get(), _effectParent.Get());
    effect->SetActive(true);
    effect->GetTransform()->SetLocalEulerAngles({float(engine::Random::Range(0, 360)), 90.0f, -90.0f});
    // Normalizing puts the mark on a ring 200 units from the canvas centre rather than somewhere
    // inside it: direction (0.6, 0.8) gives (120, 160, 0).
    engine::Vector2 direction = engine::Random::InsideUnitCircle().Normalized();
    effect->GetTransform()->SetLocalPosition({direction.x * 200.0f, direction.y * 200.0f, 0.0f});
    pool->CloseSceneNodeDelay(effect, 1.0f);
}

void InitGameManager::PlayNianYeEffect()
{
    if (!_nianyeEffect || !_effectParent) return;
    SceneNodePool* pool = SceneNodePool::Instance();
    engine::SceneObject* effect = pool->CreateObject(_nianyeEffect.get(), _effectParent.Get());
    engine::Transform* transform = effect->GetTransform();
    // Takes the forward axis before the next line tilts the object; in the other order the 0.1
    // step would go a different way.
    transform->SetPosition(transform->GetPosition() + transform->GetForward() * 0.1f);
    transform->SetLocalEulerAngles({-90.0f, 0.0f, 0.0f});
    effect->SetActive(true);
    pool->CloseSceneNodeDelay(effect, 2.0f);
}

void InitGameManager::CreateCollectEquip()
{
    const std::vector<engine::SceneObject*> points =
        engine::SceneObject::FindGameObjectsWithTag(BattleLayers::EquipPosTag);
    engine::Log::Info("装备生成点个数：" + std::to_string(points.size()));
    if (!CollectEquipPrefab) {
        engine::Log::Error("InitGameManager: no pickup template; no pickups");
        return;
    }
    if (int(points.size()) < PickupCount)
        engine::Log::Error("InitGameManager: " + std::to_string(points.size()) + " pickup points for " +
                           std::to_string(PickupCount) + " pickups; one on each point");
    std::vector<bool> used(points.size(), false);
    // Never more pickups than points, so DrawUnusedPoint always has a free one to return, and with
    // no points the loop does not run.
    const int count = std::min<int>(PickupCount, int(points.size()));
    for (int i = 0; i < count; ++i) {
        const std::size_t index = DrawUnusedPoint(used);
        // Marks the point as taken, so no two pickups of this run share one.
        used[index] = true;
        engine::SceneObject* pickup = SceneNodePool::Instance()->CreateObject(CollectEquipPrefab.get(), GetTransform());
        pickup->GetTransform()->SetPositionAndRotation(points[index]->GetTransform()->GetPosition(),
                                                       points[index]->GetTransform()->GetRotation());
    }
}

// A few random draws; when they all hit used points, the first free one (there is one while count <= points).
std::size_t InitGameManager::DrawUnusedPoint(const std::vector<bool>& used)
{
    // The draws are capped, so a nearly full list cannot keep the loop going; the search after it
    // is certain to find the free point.
    for (int tries = 0; tries < EnemyDemo::MaxPointDraws; ++tries) {
        const auto index = std::size_t(engine::Random::Range(0, int(used.size())));
        if (!used[index]) return index;
    }
    engine::Log::Error("InitGameManager: no free pickup point in " + std::to_string(EnemyDemo::MaxPointDraws) +
                       " draws; the first free one is used");
    return std::size_t(std::find(used.begin(), used.end(), false) - used.begin());
}

void InitGameManager::ShrinkChickenCircle()
{
    if (!ChickenCircle) return;
    engine::Transform* circle = ChickenCircle->GetTransform();
    engine::Vector3 scale = circle->GetLocalScale();
    // Only x is tested, and before the step, so the final scale can end just under the limit: with
    // limit 1 and step 0.1, 1.05 becomes 0.95 and then stays.
    if (scale.x < MinCircleScale) return;
    const float step = shrinkSpeed * engine::Time::DeltaTime();
    scale.x -= step;
    scale.y -= step;
    circle->SetLocalScale(scale);
}

// The other participants kill each other now and then, so that the count of the living runs down.
void InitGameManager::ChickenRandomKill()
{
    // Background kills stand in for participants without a body in the scene. With total 30, 8
    // living bodies and 10 kills, 18 is below 30 and kills go on; at 22 kills they stop.
    const int total = battleData->GetTotalCount();
    const EnemyDemo* spawner = EnemyDemo::Instance();
    const int live = spawner ? int(spawner->listEnemy.size()) : 0;
    // Not before the HUD has set the total: the unset counters must not start counting.
    if (total <= 0 || live + battleData->GetKillCount() >= total) return;
    KillSomeOneTimer -= engine::Time::DeltaTime();
    if (KillSomeOneTimer > 0.0f) return;
    // Draws a new wait of 1 to 5 seconds, so the kills come at uneven intervals.
    KillSomeOneTimer = float(engine::Random::Range(1, 6));
    battleData->SetKillCount(battleData->GetKillCount() + 1);
    const MediumManager* medium = MediumManager::Instance();
    EventCenter::Broadcast(EventTypeEnum::AddKillSettlement, medium->GetARandomName(), medium->GetARandomName(), false,
                           false);
}

bool InitGameManager::CheckIsOutOfCircle(engine::Vector3 point) const
{
    if (!ChickenCircle) return false;
    const engine::Vector3 centre = ChickenCircle->GetTransform()->GetPosition();
    // Takes the centre's height, so only the horizontal distance counts and a player high above
    // the circle is still inside.
    const engine::Vector3 flat{point.x, centre.y, point.z};
    // Both sides are squares: with the rim 10 units out, a point 6 and 9 units off the centre
    // gives 117 against 100 and is outside.
    return GetCircleRadius() < (flat - centre).SqrMagnitude();
}

// Returns the square of the radius, so compare it only with squared distances. The first child
// marks the rim and moves with the circle's scale, so the value follows the shrinking.
float InitGameManager::GetCircleRadius() const
{
    if (!ChickenCircle || ChickenCircle->GetTransform()->GetChildCount() == 0) return 0.0f;
    const engine::Transform* circle = ChickenCircle->GetTransform();
    return (circle->GetChild(0)->GetPosition() - circle->GetPosition()).SqrMagnitude();
}

}  // namespace game
