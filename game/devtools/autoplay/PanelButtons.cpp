/*
 * Picks the one button an auto-player should press for the panel on top, and delivers taps to
 * controls as pointer clicks. PanelButtonToPress tests the panel's concrete type, leaves the arena
 * and home cases to local helpers, and returns null when nothing is to be pressed. It only
 * chooses: the press is a separate call to ClickThroughEventSystem, which checks the control and
 * then goes through TapThroughEventSystem. GameManager's matching flags decide whether a lobby or
 * a waiting tournament round gets a press.
 */
#include "game/devtools/autoplay/PanelButtons.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventData.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ExecuteEvents.h"
#include "game/battle/FightTipsPanel.h"
#include "game/battle/GameManager.h"
#include "game/framework/ui/UIManager.h"
#include "game/hud/UICompletePanel.h"
#include "game/hud/UIQuitTipsPanel.h"
#include "game/menus/progression/UIGetRewardPanel.h"
#include "game/menus/arsenal/UIWeaponRewardPanel.h"
#include "game/menus/progression/UIChickenPanel.h"
#include "game/menus/progression/UIFightPanel.h"
#include "game/menus/progression/UILevelRewardPanel.h"
#include "game/menus/progression/UIMainContentPanel.h"
#include "game/menus/progression/UIMatchPanel.h"
#include "game/menus/progression/UIRatePanel.h"

namespace game {
namespace {

template <class Panel>
Panel* As(UIBase* top)
{
    // A null panel casts to null, so with nothing on top every type test fails and the home case
    // decides.
    return dynamic_cast<Panel*>(top);
}

engine::Button* ButtonOn(const engine::Ref<engine::SceneObject>& object)
{
    return object ? object->GetComponent<engine::Button>() : nullptr;
}

engine::Button* HomeStart()
{
    UIMainContentPanel* home = HomeTab();
    return home ? home->btn_Start.Get() : nullptr;
}

// The arena starts a tournament from its challenge; a later round waits on the match-start panel's confirm.
engine::Button* ArenaButton(UIFightPanel& arena, bool startBattle)
{
    // Both arena presses lead to a battle, so neither is offered while the caller holds battles
    // back.
    if (!startBattle) return nullptr;
    if (!GameManager::Instance()->IsMatching) return arena.btn_Chalange.Get();
    auto* tips = dynamic_cast<FightTipsPanel*>(UIManager::Instance()->GetUI(UIPanelType::FightTipsPanel));
    // The panel can exist and still be hidden by a zero scale, so finding it is not enough to
    // press its confirm.
    const bool shown = tips && tips->GetTransform()->GetLocalScale().x > 0.0f;
    return shown ? tips->_yesBtn.Get() : nullptr;
}

}  // namespace

UIMainContentPanel* HomeTab()
{
    return dynamic_cast<UIMainContentPanel*>(UIManager::Instance()->GetUI(UIPanelType::UIMainContentPanel));
}

std::optional<UIPanelType> LobbyOf(const BattleEntry::Request& request)
{
    // A chosen level or the tutorial outranks the mode: such a request has no lobby even when its
    // mode is MULTIPLAY_MODE.
    if (request.level || request.tutorial) return std::nullopt;
    if (request.mode == GameEnum::MULTIPLAY_MODE) return UIPanelType::UIMatchPanel;
    if (request.mode == GameEnum::CHICKEN_MODE) return UIPanelType::UIChickenPanel;
    return std::nullopt;
}

engine::Button* PanelButtonToPress(UIBase* top, bool startBattle)
{
    // While matching is on this returns null instead of falling through, so the challenge is not
    // pressed again and the home button is not tried.
    if (auto* lobby = As<UIMatchPanel>(top))
        return GameManager::Instance()->IsRankMatching ? nullptr : lobby->btn_Chalange.Get();
    if (auto* lobby = As<UIChickenPanel>(top))
        return GameManager::Instance()->IsChickenMode ? nullptr : lobby->btn_Chalange.Get();
    if (auto* arena = As<UIFightPanel>(top)) return ArenaButton(*arena, startBattle);
    // With the tips on top, confirm is pressed whatever startBattle says; only the route through
    // the arena depends on it.
    if (auto* tips = As<FightTipsPanel>(top)) return tips->_yesBtn.Get();
    if (auto* result = As<UICompletePanel>(top)) return ButtonOn(result->_GetBtn);
    if (auto* card = As<UIGetRewardPanel>(top)) return card->btn_Close.Get();
    if (auto* gift = As<UILevelRewardPanel>(top)) return gift->btn_Receive.Get();
    if (auto* rate = As<UIRatePanel>(top)) return rate->btn_No.Get();
    if (auto* quit = As<UIQuitTipsPanel>(top)) return quit->_noBtn.Get();
    if (auto* offer = As<UIWeaponRewardPanel>(top)) return offer->btn_Close.Get();
    // The home tab's match would abandon a tournament whose next round waits in the arena.
    return startBattle && !GameManager::Instance()->IsMatching ? HomeStart() : nullptr;
}

bool ClickThroughEventSystem(engine::Selectable& control)
{
    // The tap below makes no such check, so callers that use TapThroughEventSystem directly must
    // know the object may be tapped.
    if (!control.IsActiveAndEnabled() || !control.IsInteractable()) return false;
    return TapThroughEventSystem(*control.GetSceneObject());
}

bool TapThroughEventSystem(engine::SceneObject& object)
{
    engine::PointerEventData click(engine::EventSystem::GetCurrent());
    click.button = engine::PointerButton::Left;
    click.pointerId = -1;
    return engine::ExecuteEvents::Execute<engine::IPointerClickHandler>(
        &object, [&](engine::IPointerClickHandler& handler) { handler.OnPointerClick(click); });
}

}  // namespace game
