/*
 * Runs the tutorial as a chain of one-way flags that Update polls each frame. A Teach method marks
 * a walk as done; Turn then waits for the player to face the set direction, wakes targets and
 * lowers a barrier. RemoveEnemy shrinks the target list, and its size tells Update when a shooting
 * step is over and NextZone may open the way on. Hints go out as EventCenter broadcasts, with a
 * hide before each one but the first.
 */
#include "game/battle/tutorial/TeachLevelCtrl.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenTo.h"
#include "game/battle/GameManager.h"
#include "game/battle/InitGameManager.h"
#include "game/battle/SportPlayerInfo.h"
#include "game/enemies/MonsterAgent.h"
#include "game/framework/core/EventCenter.h"
#include "game/hud/minimap/MiniMapManager.h"

#include <algorithm>

namespace game {

void TeachLevelCtrl::Awake() { instance = engine::Ref<TeachLevelCtrl>(this); }

void TeachLevelCtrl::OnDestroy()
{
    if (instance.Get() == this) instance = nullptr;
}

void TeachLevelCtrl::Start()
{
    IsFinishFirst = IsFinishSecond = IsShoot1 = IsFinishThrid = IsFinishFour = IsShoot2 = IsFinishFive = IsFinishSix =
        IsFinished = false;
    IsFirst = true;
    ScrollLine(_line1.Get());
    for (engine::LineRenderer* line : {_line2.Get(), _line3.Get()})
        if (line) line->GetSceneObject()->SetActive(false);
}

void TeachLevelCtrl::Update()
{
    // The first hint waits for the battle to start, and IsFirst keeps it from being sent again.
    if (IsFirst && GameManager::Instance()->IsStart) {
        IsFirst = false;
        Teach1Show();
    }
    const std::size_t left = _enemyList.size();
    if (IsFinishFirst && !IsFinishSecond) Turn(IsFinishSecond, -engine::Vector3::Right(), "右转完成", 0, _BoundUp1);
    // The sizes 4 and 3 assume a list of five: the first two turns wake one target each and the
    // last wakes three. The test is for equality, so a list of another length needs other numbers
    // here.
    if (IsFinishSecond && !IsFinishThrid && left == 4 && !IsShoot1) {
        IsShoot1 = true;
        NextZone(_Bound1.Get(), _line2.Get());
    }
    if (IsFinishThrid && !IsFinishFour) Turn(IsFinishFour, -engine::Vector3::Forward(), "左转完成", 1, _BoundUp2);
    if (IsFinishFour && !IsFinishFive && left == 3 && !IsShoot2) {
        IsShoot2 = true;
        NextZone(_Bound2.Get(), _line3.Get());
    }
    if (IsFinishFive && !IsFinishSix) Turn(IsFinishSix, engine::Vector3::Right(), "左转完成", 2, _BoundUp3);
    // IsFinished is set before the controller is looked up, so Victory is called at most once.
    if (IsFinishSix && !IsFinished && _enemyList.empty()) {
        engine::Log::Info("Finished");
        IsFinished = true;
        if (InitGameManager* controller = InitGameManager::Instance()) controller->Victory();
    }
}

void TeachLevelCtrl::Teach1Show() { ShowHint("up"); }

void TeachLevelCtrl::Teach2Show()
{
    IsFinishFirst = true;
    EventCenter::Broadcast(EventTypeEnum::HideTeachTipsUI);
    ShowHint("left");
}

void TeachLevelCtrl::Teach3Show()
{
    IsFinishThrid = true;
    EventCenter::Broadcast(EventTypeEnum::HideTeachTipsUI);
    ShowHint("right");
}

void TeachLevelCtrl::Teach4Show()
{
    IsFinishFive = true;
    EventCenter::Broadcast(EventTypeEnum::HideTeachTipsUI);
    ShowHint("right");
}

void TeachLevelCtrl::ShootTips(int id)
{
    ShowEnemy(id == 2 ? 3 : 1);
    EventCenter::Broadcast(EventTypeEnum::HideTeachTipsUI);
    ShowHint("shoot");
}

// Wakes the first entries of the list, relying on RemoveEnemy to have taken out the dead so that
// the front holds the next targets. Asking for 3 with 2 left logs an error and wakes both; an
// empty entry is skipped but still uses up a place.
void TeachLevelCtrl::ShowEnemy(int count)
{
    const int available = int(_enemyList.size());
    if (count > available) engine::Log::Error("TeachLevelCtrl: fewer targets than a step wakes; woke what is left");
    for (int i = 0; i < std::min(count, available); ++i) {
        engine::SceneObject* body = _enemyList[std::size_t(i)].Get();
        if (!body) continue;
        if (!body->IsActiveSelf()) MiniMapManager::Mark(body->GetTransform(), false);
        body->SetActive(true);
        std::shared_ptr<SportPlayerInfo> record = GameManager::Instance()->GetASportPlayerInfo(-1000);
        if (!record) continue;
        record->Health = 20;
        if (auto* agent = body->GetComponent<MonsterAgent>()) {
            agent->teamMate = false;
            agent->SetData(0.0f, record);
        }
        body->SetName(record->Name);
    }
}

void TeachLevelCtrl::RemoveEnemy(const engine::SceneObject& body)
{
    // Entries that no longer resolve go too, otherwise they would keep the size above what Update
    // waits for.
    std::erase_if(_enemyList, [&body](const engine::Ref<engine::SceneObject>& entry) {
        return !entry.Get() || entry.Get() == &body;
    });
}

// The angle must be strictly under FacingDegrees: 9.9 passes, 10 does not. Without a player the
// answer is false, so a turn step keeps waiting.
bool TeachLevelCtrl::Facing(engine::Vector3 direction) const
{
    const engine::SceneObject* player = _player.Get();
    if (!player) return false;
    return engine::Vector3::Angle(player->GetTransform()->GetForward(), direction) < FacingDegrees;
}

void TeachLevelCtrl::ShowHint(const std::string& hint)
{
    EventCenter::Broadcast<std::string>(EventTypeEnum::ShowTeachTipsUI, hint);
}

void TeachLevelCtrl::Open(engine::SceneObject* barrier, float height)
{
    if (barrier) engine::TweenLocalPositionY(barrier->GetTransform(), height, 0.5f);
}

// The line's texture runs towards the zone, round and round.
void TeachLevelCtrl::ScrollLine(engine::LineRenderer* line)
{
    if (!line) return;
    line->GetSceneObject()->SetActive(true);
    std::shared_ptr<engine::Material> material = line->GetMaterial();
    if (!material) return;
    // Starting from offset 0, this moves one texture width a second for five seconds. Linear
    // easing keeps the pace even, and both callbacks share ownership of the material, so it lives
    // as long as they do.
    engine::TweenTo<engine::Vector2>(
        line, [material] { return material->GetMainTextureOffset(); },
        [material](engine::Vector2 offset) { material->SetMainTextureOffset(offset); }, {-5.0f, 0.0f}, 5.0f)
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Restart);
}

void TeachLevelCtrl::Turn(bool& done, engine::Vector3 direction, const char* log, int tip,
                          const engine::Ref<engine::SceneObject>& barrier)
{
    if (!Facing(direction)) return;
    engine::Log::Info(log);
    // This writes through to the caller's flag, which stops Update from running the same step
    // again.
    done = true;
    ShootTips(tip);
    Open(barrier.Get(), BoundUpOpenY);
}

void TeachLevelCtrl::NextZone(engine::SceneObject* bound, engine::LineRenderer* line)
{
    Open(bound, BoundOpenY);
    ScrollLine(line);
    EventCenter::Broadcast(EventTypeEnum::HideTeachTipsUI);
    ShowHint("up");
}

}  // namespace game
