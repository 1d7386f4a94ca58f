/*
 * Shows and hides the quit dialog by scaling it between one and zero, and carries out the answer.
 * No gives back the controls and the touch display before closing; Yes reports the quit, requests
 * an interstitial, settles the battle's flags and the bag, and loads the menu scene last.
 */
#include "game/hud/UIQuitTipsPanel.h"

#include "engine/core/Transform.h"
#include "game/battle/GameManager.h"
#include "game/battle/InitGameManager.h"
#include "game/framework/data/GameEnum.h"
#include "game/framework/save/SaveData.h"
#include "game/framework/state/MediumManager.h"
#include "game/framework/ui/BindClick.h"
#include "game/framework/ui/UIManager.h"
#include "game/hud/StageEndReport.h"

#include <functional>

namespace game {

void UIQuitTipsPanel::Start()
{
    BindClick(_yesBtn, this, std::mem_fn(&UIQuitTipsPanel::Yes));
    BindClick(_noBtn, this, std::mem_fn(&UIQuitTipsPanel::No));
}

void UIQuitTipsPanel::OnEnter() { GetTransform()->SetLocalScale(engine::Vector3::One()); }

void UIQuitTipsPanel::OnExit() { GetTransform()->SetLocalScale(engine::Vector3::Zero()); }

void UIQuitTipsPanel::ClosePanel()
{
    GetTransform()->SetLocalScale(engine::Vector3::Zero());
    UIBase::ClosePanel();
}

void UIQuitTipsPanel::No()
{
    if (InitGameManager* controller = InitGameManager::Instance()) {
        controller->disableControl = false;
        if (controller->TouchHUD) controller->TouchHUD->SetActive(true);
    }
    ClosePanel();
}

void UIQuitTipsPanel::HalveChickenBag()
{
    SaveList<std::shared_ptr<RewardCardItem>>& bag = SaveData::Instance().CollectEquipList;
    // Whole-number division rounds down, so 7 cards leave the first 3 and a single card leaves
    // none. A bag that was never created is left alone.
    if (bag) bag->resize(bag->size() / 2);
}

void UIQuitTipsPanel::Yes()
{
    StageEndReport::Send(StageEndReport::Outcome::Quit);
    MediumManager::Instance()->ShowInterstitial();
    GameManager* game = GameManager::Instance();
    game->IsTeachLevel = false;
    if (SaveData::Instance().GameEnum == int(GameEnum::CHICKEN_MODE)) HalveChickenBag();
    // Marks a match still in progress as finished before the scene changes.
    if (game->IsMatching) game->IsFinished = true;
    UIManager::Instance()->LoadScene("界面");
}

}  // namespace game
