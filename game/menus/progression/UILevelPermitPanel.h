#pragma once
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RecyclingListItem.h"
#include "engine/ui/RecyclingListView.h"
#include "game/framework/ui/UIBase.h"

namespace game {

// The level pass: a hundred rows of free and premium rewards by the player's level, and the offer that opens the
// premium track.
class UILevelPermitPanel : public UIBase
{
public:
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::RecyclingListView> _rankReward_List;
    engine::Ref<engine::Button> btn_Back;
    engine::Ref<engine::Button> _closeButton;
    engine::Ref<engine::Button> _buyButtonOpen;
    engine::Ref<engine::SceneObject> _seniorOpen;
    engine::Ref<engine::SceneObject> _seniorClose;
    engine::Ref<engine::SceneObject> _panel;

    void OnEnter() override;
    void ClosePanel() override;

    void Init();
    engine::RecyclingListItem* OnGetItemByIndex(engine::RecyclingListView& listView, int index);
    void Fresh();
    void BuyHighPermit();
    // The premium track's unlock, once.
    void CloseClick();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void ShowSenior(bool unlocked);
    bool listening = false;
};

}  // namespace game
