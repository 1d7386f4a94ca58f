#include "content/ContentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "game/devtools/autoplay/ButtonPresser.h"
#include "game/framework/save/SaveData.h"
#include "game/framework/ui/UIManager.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class ButtonPresserRun : public testing_support::EngineFixture
{
protected:
    ButtonPresserRun() { content::RegisterContent(); }
    ~ButtonPresserRun() override { engine::SceneRegistry::Clear(); }

    std::string ActiveScene() { return GetEngine().GetSceneManager().GetActiveScene().GetName(); }
    std::string TopPanel() { return game::UIManager::Instance()->GetTopPanel().value_or(""); }
};

}  // namespace

TEST(ButtonPresserNames, SplitsACommaListAndDropsEmptyParts)
{
    using Names = std::vector<std::string>;
    EXPECT_EQ(game::ButtonPresser::SplitNames("OpenUIRotatePanel"), Names{"OpenUIRotatePanel"});
    EXPECT_EQ(game::ButtonPresser::SplitNames("a,,UICanvas/b/c,"), (Names{"a", "UICanvas/b/c"}));
    EXPECT_TRUE(game::ButtonPresser::SplitNames("").empty());
}

// The menu's own buttons open and close panels one after another; a name nothing answers to is reported and skipped,
// and nothing is pressed before the menu is up.
TEST_F(ButtonPresserRun, OpensMenuPanelsInOrderAndSkipsAMissingButton)
{
    GetEngine().GetSceneManager().LoadScene("Start");
    game::ButtonPresser* presser = game::ButtonPresser::Create(
        {"OpenUIRotatePanel", "NoSuchButton", "UICanvas/StackPanel/UIRotatePanel/Back", "RankButton"});
    presser->giveUpAfter = 2.0f;
    RunFor(0.5f, 0.02f);
    EXPECT_NE(ActiveScene(), "界面");
    EXPECT_EQ(presser->Left(), 4u);

    ASSERT_TRUE(RunUntil([&] { return TopPanel().find("UIRotatePanel") != std::string::npos; }, 1500, 0.02f));
    EXPECT_EQ(presser->Left(), 3u);
    ASSERT_TRUE(RunUntil([&] { return presser->Left() == 0; }, 1500, 0.02f));
    RunFor(0.5f, 0.02f);
    EXPECT_NE(TopPanel().find("UIRankPanel"), std::string::npos) << TopPanel();
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "No active button named 'NoSuchButton'"), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Exception in"), 0);
}

// A dropdown and the rows of its open list are pressed like buttons: the settings' language list picks German, the
// way a developer starts the game in a language from the command line.
TEST_F(ButtonPresserRun, PicksALanguageFromTheSettingsList)
{
    GetEngine().GetSceneManager().LoadScene("Start");
    game::ButtonPresser* presser = game::ButtonPresser::Create({"Setting", "Language", "Item 3: Deutsch"});
    presser->giveUpAfter = 2.0f;
    ASSERT_TRUE(RunUntil([&] { return presser->Left() == 0; }, 2000, 0.02f));
    EXPECT_EQ(game::SaveData::Instance().SystemData.Language, 15);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "No active button named"), 0);
    game::SaveData::Instance().SystemData.Language = 10;
}
