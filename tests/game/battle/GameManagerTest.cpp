/*
 * Checks how GameManager applies the saved screen and quality settings, and how it behaves over
 * its lifetime. The screen tests fill SaveData first and call GameManager::Instance afterwards,
 * because the settings are applied when the manager starts. Further tests cover the S key, which
 * acts only in developer mode, and the removal of the tip listeners when the manager is destroyed.
 */
#include "game/battle/GameManager.h"

#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "engine/input/InputSystem.h"
#include "engine/input/KeyCode.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/Settings.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Screen.h"
#include "game/framework/core/EventCenter.h"
#include "game/framework/save/SaveData.h"
#include "game/framework/state/MediumManager.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <optional>

using game::GameManager;
using game::SaveData;

namespace {
struct QualityCase
{
    // Index of the preset: 0 scales the window by 0.8, 1 by 0.9, and 2 leaves it at full size.
    int prictureMass;
    int expectedWidth;  // of a 1001 x 601 window
    int expectedHeight;
    int resizedWidth;  // of the window resized to 2000 x 1200
    int resizedHeight;
};

class ScreenSettingsTest : public testing_support::EngineFixture, public testing::WithParamInterface<QualityCase>
{};

// Swaps the process's settings for the test and puts them back.
class DeveloperKeyTest : public testing_support::EngineFixture
{
protected:
    DeveloperKeyTest() : saved(engine::Settings::Current()) {}
    ~DeveloperKeyTest() override { engine::Settings::SetCurrent(saved); }

    void SetDeveloperMode(bool on)
    {
        engine::Settings::SetCurrent(
            engine::Settings::Parse(std::string(R"({"DeveloperMode": {"value": )") + (on ? "true" : "false") + "}}",
                                    "test", engine::Settings::NoEnvironment()));
    }
    void TapS()
    {
        engine::InputSystem::Get().GetScripted().TapKey(engine::KeyCode::S);
        RunFrames(2);
    }

    engine::Settings saved;
};
}  // namespace

TEST_F(ScreenSettingsTest, TheScreenSizeIsRememberedAtEachStart)
{
    for (const int saved : {0, 2340}) {  // a new record, and one another window left
        // A restart comes before the save is written, so each value meets a newly started manager.
        // Without it the second pass would reuse the first instance, whose start has already run.
        Restart();
        SaveData::Instance().SystemData.Width = saved;
        SaveData::Instance().SystemData.Height = saved / 2;
        GameManager::Instance();
        EXPECT_EQ(SaveData::Instance().SystemData.Width, 1920) << saved;
        EXPECT_EQ(SaveData::Instance().SystemData.Height, 1080) << saved;
    }
}

// The resolution is the window's size times the preset's factor, truncated, whatever size the save remembers, and
// follows the window when the player resizes it.
TEST_P(ScreenSettingsTest, ThePictureQualityScalesTheWindowsSizeTruncated)
{
    game::SystemData& system = SaveData::Instance().SystemData;
    // The odd size makes truncation visible: 1001 x 0.9 is 900.9 and 601 x 0.9 is 540.9, expected
    // as 900 and 540, where rounding would give 901 and 541.
    engine::Screen::SetWindowSize(1001, 601);
    // A remembered size unlike the window's shows up any result computed from the save. It is
    // replaced by the window's real size, not by the scaled one.
    system.Width = 2340;
    system.Height = 1080;
    system.PrictureMass = GetParam().prictureMass;
    system.IntPricture = 1;
    GameManager::Instance();
    RunFrames(1);
    EXPECT_EQ(engine::Screen::GetWidth(), GetParam().expectedWidth);
    EXPECT_EQ(engine::Screen::GetHeight(), GetParam().expectedHeight);
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 1);
    EXPECT_EQ(system.Width, 1001);
    EXPECT_EQ(system.Height, 601);

    engine::Screen::SetWindowSize(2000, 1200);
    RunFrames(1);
    EXPECT_EQ(engine::Screen::GetWidth(), GetParam().resizedWidth);
    EXPECT_EQ(engine::Screen::GetHeight(), GetParam().resizedHeight);
}

INSTANTIATE_TEST_SUITE_P(Qualities, ScreenSettingsTest,
                         testing::Values(QualityCase{0, 800, 480, 1600, 960}, QualityCase{1, 900, 540, 1800, 1080},
                                         QualityCase{2, 1001, 601, 2000, 1200}));

TEST_F(ScreenSettingsTest, AnUnknownPresetFallsBackToTheMiddleOneWithAnInfoLine)
{
    game::SystemData& system = SaveData::Instance().SystemData;
    engine::Screen::SetWindowSize(1001, 601);
    system.PrictureMass = 7;
    system.IntPricture = 1;
    GameManager::Instance();
    RunFrames(1);
    // The save is corrected too, so it holds a valid preset from then on. The quality level
    // becomes 4 although IntPricture asked for 1, so the fallback does not keep the saved level.
    EXPECT_EQ(system.PrictureMass, 1);
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 4);
    EXPECT_EQ(engine::Screen::GetWidth(), 900);
    EXPECT_EQ(engine::Screen::GetHeight(), 540);
    EXPECT_TRUE(log.HasInfo("Setting PrictureMass 7 is not a preset"));
}

TEST_F(DeveloperKeyTest, TheSkillKeyWorksOnlyInDeveloperMode)
{
    game::MediumManager* medium = game::MediumManager::Instance();
    GameManager::Instance();
    RunFrames(1);
    SaveData& data = SaveData::Instance();
    data.RankBestLevel = 2;
    // The dictionary exists but is empty, so the tap without developer mode can be shown to add
    // nothing.
    data.SaveSkillDataDic.emplace();
    SetDeveloperMode(false);
    TapS();
    EXPECT_EQ(data.RankBestLevel, 2);
    EXPECT_TRUE(data.SaveSkillDataDic->empty());

    SetDeveloperMode(true);
    TapS();
    EXPECT_EQ(data.RankBestLevel, 10);
    // One entry per row of the skill table, each with SkillHave set and the level still at 0.
    ASSERT_EQ(data.SaveSkillDataDic->size(), medium->m_skillDatas.size());
    for (const auto& [id, skill] : *data.SaveSkillDataDic) {
        EXPECT_EQ(skill->SkillLevel, 0);
        EXPECT_EQ(skill->SkillHave, 1);
    }
}

using GameManagerLifetimeTest = testing_support::EngineFixture;

TEST_F(GameManagerLifetimeTest, ItSurvivesSceneLoadsAndDropsItsTipListenersWhenDestroyed)
{
    engine::SceneRegistry::Register("Other", 1, [](engine::Scene&) {});
    GameManager* manager = GameManager::Instance();
    // A Ref turns false once its object is destroyed. It is tested before Instance is called
    // again, so a newly created manager could not hide the loss of the first.
    const engine::Ref<GameManager> ref(manager);
    GetEngine().GetSceneManager().LoadScene("Other");
    RunFrames(2);
    engine::SceneRegistry::Clear();
    ASSERT_TRUE(ref);
    EXPECT_EQ(GameManager::Instance(), manager);
    EXPECT_TRUE(game::EventCenter::HasEntry(game::EventTypeEnum::ShowTips));
    engine::Destroy(manager->GetSceneObject());
    // A frame runs before the check so that the destroyed manager can take its listeners out. One
    // left behind would be called on a dead object.
    RunFrames(1);
    EXPECT_FALSE(game::EventCenter::HasEntry(game::EventTypeEnum::ShowTips));
    EXPECT_FALSE(game::EventCenter::HasEntry(game::EventTypeEnum::ShowNotEnoughTips));
    EXPECT_FALSE(game::EventCenter::HasEntry(game::EventTypeEnum::ShowPowerTips));
}
