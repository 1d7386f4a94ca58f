/*
 * Runs the rating dialog in two steps: "yes" opens the store page and swaps the question for the
 * reward view, whose button pays and closes. "No" closes at once and leaves IsShowRate as it was,
 * so only a collected reward marks the save.
 */
#include "game/menus/progression/UIRatePanel.h"

#include "engine/core/Log.h"
#include "engine/platform/DeviceBridge.h"
#include "engine/platform/PlatformServices.h"
#include "engine/platform/Settings.h"
#include "game/battle/GameManager.h"
#include "game/framework/audio/AudioManager.h"
#include "game/framework/save/SaveData.h"
#include "game/framework/state/MediumManager.h"
#include "game/framework/ui/BindClick.h"
#include "game/framework/ui/UIManager.h"

#include <functional>

namespace game {

namespace {
void LogTopPanel() { engine::Log::Info(UIManager::Instance()->GetTopPanel().value_or(std::string())); }
}  // namespace

void UIRatePanel::Start()
{
    BindClick(btn_Yes, this, std::mem_fn(&UIRatePanel::btn_YesClick));
    BindClick(btn_No, this, std::mem_fn(&UIRatePanel::btn_NoClick));
    BindClick(btn_Get, this, std::mem_fn(&UIRatePanel::ben_GetClick));
}

void UIRatePanel::btn_YesClick()
{
    AudioManager::Instance()->PlaySound(AudioType::click);
    // The view changes even when no page is set; an empty setting just opens nothing.
    const std::string page = engine::Settings::Current().GetString("StorePageUrl");
    if (!page.empty()) engine::PlatformServices::Get().GetDevice().OpenUrl(page);
    if (RateObj) RateObj->SetActive(false);
    if (Rewards) Rewards->SetActive(true);
}

void UIRatePanel::ben_GetClick()
{
    SaveData::Instance().IsShowRate = 1;
    AudioManager::Instance()->PlaySound(AudioType::click);
    GameManager::Instance()->ChangePlayerMoney(3000, 2);
    // Logged before closing, while this panel can still be the top one.
    LogTopPanel();
    ClosePanel();
}

void UIRatePanel::btn_NoClick()
{
    LogTopPanel();
    ClosePanel();
    AudioManager::Instance()->PlaySound(AudioType::click);
}

// Reset here rather than in the click handlers, so it covers both ways of closing.
void UIRatePanel::OnExit() { MediumManager::Instance()->isShowRatePanel = false; }

}  // namespace game
