/*
 * Shows a star box and pays out its reward once it is lit and unclaimed. SetState picks the sprite
 * and calls BoxOpen, which starts a routine that waits its turn; Fly then moves the copy to the
 * centre, and Arrive records the claim, fills the card list and pushes the reward panel. The
 * static boxFlying flag lets one box fly at a time across all instances, and pendingOpenings
 * counts openings begun but not yet handed over.
 */
#include "game/menus/progression/StarBoxItem.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Button.h"
#include "game/framework/core/EventCenter.h"
#include "game/framework/save/SaveData.h"
#include "game/framework/state/MediumManager.h"
#include "game/framework/ui/BindClick.h"
#include "game/framework/ui/UIManager.h"

#include <functional>
#include <memory>
#include <string>

namespace game {

namespace {
// Returns a level's flags, creating the list and padding it with unclaimed levels as needed: index
// 4 on a list of two adds three entries. The index must not be negative. The reference points into
// the save's list, so it should not be kept across a call that may grow that list.
std::vector<bool>& LevelFlags(SaveData& save, int boxStage)
{
    auto& list = save.MissionReceivedCountList;
    if (!list) list.emplace();
    while (static_cast<int>(list->size()) <= boxStage)
        list->push_back(std::vector<bool>(3, false));
    std::vector<bool>& flags = (*list)[static_cast<std::size_t>(boxStage)];
    if (flags.size() < 3) flags.resize(3, false);
    return flags;
}

std::string BoolText(bool value) { return value ? "True" : "False"; }
}  // namespace

bool StarBoxItem::IsClaimed(SaveData& save, int boxStage, int boxID)
{
    return LevelFlags(save, boxStage)[static_cast<std::size_t>(boxID)];
}

void StarBoxItem::SetClaimed(SaveData& save, int boxStage, int boxID)
{
    LevelFlags(save, boxStage)[static_cast<std::size_t>(boxID)] = true;
}

void StarBoxItem::Start()
{
    if (img_Box) initBoxPos = img_Box->GetTransform()->GetPosition();
    if (auto* button = GetSceneObject()->GetComponent<engine::Button>())
        BindClick(engine::Ref<engine::Button>(button), this, std::mem_fn(&StarBoxItem::BoxOpen));
}

void StarBoxItem::SetState(int stage, int id, bool active)
{
    engine::Log::Info("FeshBox:-Stage-" + std::to_string(stage) + "-ID-" + std::to_string(id) + "-Active-" +
                      BoolText(active));
    // Bad positions are shown dark, and stage and id are forced into range so the flag lookups
    // below stay within bounds.
    if (stage < 0 || id < 0 || id > 2) {
        engine::Log::Error("A star box of level " + std::to_string(stage + 1) + ", slot " + std::to_string(id) +
                           " does not exist; shown dark");
        active = false;
        stage = std::max(stage, 0);
    }
    BoxStage = stage;
    BoxID = std::clamp(id, 0, 2);
    SaveData& save = SaveData::Instance();
    std::shared_ptr<engine::Sprite> sprite = _unLightSprite;
    isCouldOpen = false;
    if (active) {
        const bool claimed = IsClaimed(save, BoxStage, BoxID);
        engine::Log::Info("BoxActive:==" + BoolText(claimed));
        sprite = claimed ? _openedSprite : _lightSprite;
        isCouldOpen = !claimed;
    } else {
        // Called for its padding alone: the save gets an entry for this level even while the box
        // is dark.
        LevelFlags(save, BoxStage);
    }
    if (engine::Image* image = _boxImg.Get()) {
        image->sprite = sprite;
        if (sprite) image->SetNativeSize();
    }
    // Also reached on each refresh of a lit box; BoxOpen ignores the call if an opening is already
    // under way.
    if (isCouldOpen) BoxOpen();
}

void StarBoxItem::BoxOpen()
{
    engine::Log::Info("OpenBox...1");
    if (!isCouldOpen || opening != Opening::None) return;
    engine::Log::Info("OpenBox...2");
    if (!GetSceneObject()->IsActiveInHierarchy()) return;  // it opens when it is shown again
    // State and counter change before the routine starts, so a second click during the wait stops
    // at the check above and is not counted twice.
    opening = Opening::Waiting;
    ++pendingOpenings;
    StartRoutine(OpenRoutine());
}

engine::Routine StarBoxItem::OpenRoutine()
{
    const MediumManager* medium = MediumManager::Instance();
    // Evaluated again during the wait, as another box or a reward panel can take the turn
    // meanwhile. Fly sets boxFlying as soon as the wait ends, which holds back the other waiting
    // boxes.
    const auto myTurn = [medium] { return !boxFlying && !medium->isRewardShowOpen && !medium->isOpenRewardPanel; };
    co_await engine::WaitUntil(myTurn);
    Fly();
}

void StarBoxItem::Fly()
{
    opening = Opening::Flying;
    boxFlying = true;
    EventCenter::Broadcast<bool>(EventTypeEnum::ShowMainContentClickMask, true);
    engine::Image* flying = img_Box.Get();
    // Without a flying image there is no tween to wait for, so the reward is handed over at once.
    if (!flying) {
        Arrive();
        return;
    }
    engine::Transform* transform = flying->GetTransform();
    flying->GetSceneObject()->SetActive(true);
    // The copy starts on this box's slot, then shrinks or grows to scale 2 while moving to its
    // parent's origin, both in half a second.
    transform->SetPosition(GetTransform()->GetPosition());
    transform->SetLocalScale(engine::Vector3::One());
    engine::TweenScale(transform, 2.0f, 0.5f);
    const engine::Ref<StarBoxItem> self(this);
    engine::TweenLocalPosition(transform, engine::Vector3::Zero(), 0.5f).OnComplete([self] {
        if (StarBoxItem* box = self.Get()) box->Arrive();
    });
}

void StarBoxItem::Arrive()
{
    if (img_Box) img_Box->GetSceneObject()->SetActive(false);
    SaveData& save = SaveData::Instance();
    // The claim must be recorded before SetState runs below; otherwise the box would still count
    // as unclaimed and open again.
    SetClaimed(save, BoxStage, BoxID);
    MediumManager* medium = MediumManager::Instance();
    medium->RewardCardList.clear();
    // One money card, then one gold card. Box 1 at BoxStage 2 pays (500 + 1000) * 3 = 4500 money
    // and 20 gold bars.
    for (const auto& [amount, isMoney] : {std::pair{MoneyOf(BoxStage, BoxID), true}, std::pair{GoldOf(BoxID), false}}) {
        auto card = std::make_shared<RewardCardItem>();
        card->Init(isMoney ? CardEnum::MONEY : CardEnum::BULLION, amount, isMoney);
        medium->RewardCardList.push_back(card);
    }
    medium->isJustOpenCard = false;
    // Set before boxFlying is cleared, so the next waiting box is held by this flag instead.
    medium->isRewardShowOpen = true;
    UIManager::Instance()->PushPanel(UIPanelType::UIGetRewardPanel);
    opening = Opening::None;
    boxFlying = false;
    --pendingOpenings;
    // Redraws the box as opened. It comes after opening is reset and the claim is set, so
    // isCouldOpen ends up false.
    SetState(BoxStage, BoxID, true);
    EventCenter::Broadcast<bool>(EventTypeEnum::ShowMainContentClickMask, false);
}

void StarBoxItem::OnDisable()
{
    // A box waiting for its turn gives it up; a flying one lands all the same.
    if (opening != Opening::Waiting) return;
    // Undoes the count made in BoxOpen. A flying box returns above because Arrive does its own
    // decrement, and a second one here would unbalance the counter.
    opening = Opening::None;
    --pendingOpenings;
}

}  // namespace game
