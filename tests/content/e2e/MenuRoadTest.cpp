#include "content/ContentRegistry.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "game/battle/GameManager.h"
#include "game/framework/data/GameEnum.h"
#include "game/framework/save/GameDefines.h"
#include "game/framework/save/RewardCardItem.h"
#include "game/framework/save/SaveData.h"
#include "game/framework/save/SaveFileLoader.h"
#include "game/framework/save/SaveManager.h"
#include "game/framework/state/MediumManager.h"
#include "game/framework/ui/UIManager.h"
#include "game/menus/progression/StarBoxItem.h"
#include "game/menus/progression/UIMainContentPanel.h"
#include "game/menus/progression/UIMainPanel.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {
class MenuRoad : public testing_support::EngineFixture
{
protected:
    MenuRoad() { content::RegisterContent(); }
    ~MenuRoad() override { engine::SceneRegistry::Clear(); }

    std::string ActiveScene() { return GetEngine().GetSceneManager().GetActiveScene().GetName(); }
    int ActiveIndex() { return GetEngine().GetSceneManager().GetActiveScene().GetBuildIndex(); }
    bool InMenuWithItsHomeTab()
    {
        return ActiveScene() == "界面" && game::UIManager::Instance()->GetUI(game::UIPanelType::UIMainContentPanel);
    }
    game::UIMainContentPanel* Home()
    {
        return dynamic_cast<game::UIMainContentPanel*>(
            game::UIManager::Instance()->GetUI(game::UIPanelType::UIMainContentPanel));
    }
};
}  // namespace

TEST_F(MenuRoad, AFreshSaveStartsATeamMatchAndTheWonCardIsPaidOnceBackInTheMenu)
{
    GetEngine().GetSceneManager().LoadScene("Start");
    ASSERT_TRUE(RunUntil([&] { return InMenuWithItsHomeTab(); }, 900, 0.02f));
    RunFor(1.0f, 0.02f);
    ASSERT_NE(game::UIMainPanel::Instance.Get(), nullptr);
    game::SaveData& save = game::SaveData::Instance();
    const int moneyBefore = save.PlayerData.PlayerMoney;

    Home()->btn_Start->Press();
    EXPECT_EQ(save.GameEnum, static_cast<int>(game::GameEnum::MULTIPLAY_MODE));
    ASSERT_TRUE(RunUntil([&] { return ActiveIndex() >= 4 && ActiveIndex() <= 14; }, 1500, 0.02f));
    RunFor(2.0f, 0.02f);

    // What a won match's result panel leaves behind.
    game::MediumManager* medium = game::MediumManager::Instance();
    auto card = std::make_shared<game::RewardCardItem>();
    card->Init(game::CardEnum::MONEY, 600, true);
    medium->RewardCardList = {card};
    medium->IsStageFinishedOpCard = true;
    save.RankPoint = 20;
    game::GameManager::Instance()->RankAddPoint = 10;
    game::UIManager::Instance()->LoadScene("界面");
    ASSERT_TRUE(RunUntil([&] { return InMenuWithItsHomeTab(); }, 900, 0.02f));
    RunFor(12.0f, 0.02f);

    // The card once, then the star box its star lit: 1000 money and 10 gold bars of level 1.
    EXPECT_EQ(save.PlayerData.PlayerMoney, moneyBefore + 600 + 1000);
    EXPECT_TRUE(game::StarBoxItem::IsClaimed(save, save.RankLevel - 1, 0));
    EXPECT_TRUE(medium->RewardCardList.empty());
    EXPECT_FALSE(medium->isOpenRewardPanel);
    ASSERT_TRUE(game::SaveManager::Save());
    const auto saved = game::SaveFileLoader::Load(game::GameDefines::SAVEDATA_FILENAME());
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->PlayerData.PlayerMoney, moneyBefore + 1600);
    EXPECT_EQ(saved->RankPoint, 30);
}
