#pragma once
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/framework/save/CardEnum.h"
#include "game/framework/save/RewardCardItem.h"
#include "game/framework/ui/UIBase.h"
#include "game/menus/progression/CardItem.h"

#include <array>
#include <memory>
#include <set>
#include <vector>

namespace game {

// Pays out the reward-card queue in the menu: turns up to ten cards over one after another, credits each item
// card as it opens, sums the money and gold-bar cards and credits the two sums with their fly-in at the end, then
// plays the cards away and closes itself; closing empties the queue. The lucky wheel's single card is shown and
// credited the same way.
class UIGetRewardPanel : public UIBase
{
public:
    static constexpr int MaxCards = 10;

    engine::Ref<engine::CanvasGroup> canvasGroup;
    std::vector<engine::Ref<CardItem>> itemPoolList;
    std::array<bool, MaxCards> ClickBool{};
    std::array<engine::Ref<engine::SceneObject>, MaxCards> afterParPool;
    int ItemNum = 0;
    int openNum = 0;
    int moneyTotalCount = 0;
    int goldTotalCount = 0;
    int CardNum = 0;
    CardEnum cardType = CardEnum::MONEY;
    bool CanClick = false;
    bool CanClose = false;
    int openTime = 0;
    engine::Tween doscale;
    engine::Ref<engine::SceneObject> Content;  // the grid of card views; its first child is the view template
    engine::Ref<engine::Button> btn_Close;
    engine::Ref<engine::Image> bgImage;
    engine::Ref<engine::SceneObject> BoxItem;
    engine::Ref<engine::ParticleSystem> OpenBoxPar;
    std::shared_ptr<engine::Template> AfterOpenCardPar;
    std::shared_ptr<engine::Template> BluePar;
    engine::Ref<engine::Light> tattoLight;

    void OnEnter() override;
    void OnPause() override;
    void OnResume() override;
    void OnExit() override;

    // Starts a showing of the queue (or of the wheel's card).
    void Init();
    // The close button: ends the showing early once the close timer has started.
    void GetClick();

protected:
    void Start() override;

private:
    void BuildCardViews();
    void TakeCards();
    engine::Routine Reveal();
    engine::Routine OpenCard(int i);
    engine::Routine TurnOver(int i);
    engine::Routine RevealFlash(int i);
    void AfterOpenBurst(int i);
    engine::Routine EndShowing();
    engine::Routine CloseTimer();
    // Credits the sums of the cards opened so far.
    void PayOut();

    std::vector<std::shared_ptr<RewardCardItem>> shownCards;  // the cards of this showing
    std::set<std::shared_ptr<RewardCardItem>> credited;       // opened since the panel showed
    bool showing = false;                                     // shown and not yet hidden
};

}  // namespace game
