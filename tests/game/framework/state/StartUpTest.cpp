/*
 * Starts the facade on the shipped tables with a fixed wall clock and fake platform services, then
 * checks the tables, save, icons and events that result. Whatever the start depends on is put in
 * place before the facade is created, because its start runs in the first frame after it is woken.
 * The fakes write what they are told into vectors held by the fixture or the test, which are read
 * afterwards. A second fixture repeats the start with one table broken and expects a halt that
 * names the spot.
 */
#include "engine/core/Find.h"
#include "engine/core/Resources.h"
#include "engine/platform/File.h"
#include "game/framework/core/StartUpHalt.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/AttributionAnalytics.h"
#include "engine/platform/PlatformServices.h"
#include "engine/platform/SocialSdk.h"
#include "engine/render/ImageIO.h"
#include "game/framework/save/SaveData.h"
#include "game/framework/state/MediumManager.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

namespace {

class RecordingAnalytics final : public engine::AttributionAnalytics
{
public:
    // Holds a reference, so the vector must still exist whenever an event is tracked; the services
    // own this object, and the test reads the tokens from its own vector.
    explicit RecordingAnalytics(std::vector<std::string>& tokens) : tokens(tokens) {}
    void TrackEvent(const engine::AnalyticsEvent& event) override { tokens.push_back(event.token); }

private:
    std::vector<std::string>& tokens;
};

// Splits initialisation in two: Init only stores the callback, and a later Pump marks the SDK
// ready and runs it. A test can therefore look at the calls made before and after the SDK is
// ready.
class FakeSocial final : public engine::SocialSdk
{
public:
    FakeSocial(bool initialized, std::vector<std::string>& calls) : initialized(initialized), calls(calls) {}
    void Init(std::function<void()> onInitComplete) override
    {
        calls.push_back("Init");
        pending = std::move(onInitComplete);
    }
    bool IsInitialized() const override { return initialized; }
    void ActivateApp() override { calls.push_back("ActivateApp"); }
    void Pump() override
    {
        if (!pending) return;
        initialized = true;
        // The callback is taken out before it runs, so a second Pump does nothing and a callback
        // that calls Init again keeps its new one. The flag is already true, so the callback sees
        // an initialised SDK.
        std::exchange(pending, nullptr)();
    }

private:
    bool initialized;
    std::vector<std::string>& calls;
    std::function<void()> pending;
};

class StartUpTest : public testing_support::EngineFixture
{
protected:
    StartUpTest()
    {
        engine::PlatformServices::Get().SetAnalytics(std::make_unique<RecordingAnalytics>(tokens));
        engine::DateTime::SetClock(&clock);
    }
    ~StartUpTest() override
    {
        // The clock is a member and dies after this body, so the global pointer to it is dropped
        // first.
        engine::DateTime::SetClock(nullptr);
        engine::SceneRegistry::Clear();
    }

    // Adding the component wakes the facade and the single frame starts it, so the tables and the
    // save are used inside this call.
    game::MediumManager* StartFacade()
    {
        auto* manager = engine::SceneObject::Create("MediumManager")->AddComponent<game::MediumManager>();
        RunFrames(1);
        return manager;
    }

    engine::FixedWallClock clock{engine::DateTime(2027, 1, 2, 9, 0, 0)};
    std::vector<std::string> tokens;
};

TEST_F(StartUpTest, TheFirstFrameLoadsTablesBuildsTheShopAndBalancesTheSave)
{
    auto* manager = StartFacade();
    EXPECT_FALSE(manager->m_gunDatas.empty());
    EXPECT_FALSE(manager->m_languageData.empty());
    EXPECT_FALSE(manager->m_eventDatas.empty());
    EXPECT_FALSE(manager->zombieTypeList.empty());
    EXPECT_EQ(manager->m_purchaseDatas.size(), 12u);
    ASSERT_TRUE(manager->WeaponPropRange && manager->SkillPropRange && manager->PlayerPropRange);

    const game::SaveData& save = game::SaveData::Instance();
    EXPECT_EQ(save.SaveGunDataDic->size(), 3u);
    EXPECT_EQ(save.BadGuysList->size(), 10u);
    EXPECT_TRUE(log.HasInfo("名称长度：847"));

    // The shipped tables have the starting guns, so their stats can be read at once.
    for (int id : {1, 2, 3})
        EXPECT_GT(manager->GetGunFinalPropValueByID(id).firepower, 0.0f) << id;

    // An assertion, since front() below must not be called on an empty vector.
    ASSERT_EQ(tokens.size(), 1u);
    // The expected token comes from the loaded event table, so a new token there needs no change
    // here.
    const auto open = std::find_if(manager->m_eventDatas.begin(), manager->m_eventDatas.end(),
                                   [](const auto& row) { return row->EventName == "open"; });
    ASSERT_NE(open, manager->m_eventDatas.end());
    EXPECT_EQ(tokens.front(), (*open)->ToKen);
}

namespace {

// A copy of the shipped tables with one of them changed; the store reads from the copy while it lives.
class BrokenTables
{
public:
    // Notes the current root, copies the tables, rewrites one of the copies and only then switches
    // the root, so the shipped file is not written to.
    BrokenTables(const std::filesystem::path& folder, const std::string& table,
                 const std::function<std::string(std::string)>& change)
        : shipped(engine::Resources::GetAssetsRoot())
    {
        // The recursive copy creates its target directory but not missing parents.
        std::filesystem::create_directories(folder);
        std::filesystem::copy(shipped / "Datas", folder / "Datas", std::filesystem::copy_options::recursive);
        const auto file = folder / "Datas" / (table + ".csv");
        const std::string text = engine::File::ReadText(file).value();
        EXPECT_TRUE(engine::File::WriteText(file, change(text)));
        Use(folder);
    }
    ~BrokenTables() { Use(shipped); }

private:
    // Each switch also unloads unused assets, so that a table read under the earlier root is not
    // used again under the new one.
    static void Use(const std::filesystem::path& root)
    {
        engine::Resources::SetAssetsRoot(root);
        engine::Resources::UnloadUnusedAssets();
    }
    std::filesystem::path shipped;
};

// If the text is absent, find returns npos and replace throws std::out_of_range, so a case that no
// longer matches the shipped table fails instead of testing an unchanged copy.
std::string ReplaceFirst(std::string text, const std::string& from, const std::string& to)
{
    text.replace(text.find(from), from.size(), to);
    return text;
}

struct BrokenTableCase
{
    // Becomes the end of the test's name, so it must be unique and made of letters and digits.
    const char* name;
    const char* table;
    std::function<std::string(std::string)> change;
    const char* where;  // what the halt names
};

class BrokenTableTest : public StartUpTest, public ::testing::WithParamInterface<BrokenTableCase>
{};

}  // namespace

// One bad cell, an extra comma or a missing column: start-up stops naming the place, and the tables after it are
// not loaded (the loading screen, which waits for IsLoadFinished, shows the reason).
TEST_P(BrokenTableTest, StopsStartUpNamingFileLineAndColumn)
{
    // Has to exist before the facade starts and live through the last frame, since its destructor
    // puts the shipped root back.
    const BrokenTables tables(DataDir() / "assets", GetParam().table, GetParam().change);
    auto* manager = StartFacade();
    ASSERT_TRUE(game::StartUpHalt::IsRaised());
    EXPECT_NE(game::StartUpHalt::Reason()->find(GetParam().where), std::string::npos) << *game::StartUpHalt::Reason();
    RunFrames(5);
    EXPECT_FALSE(manager->IsLoadFinished);
    // This table is loaded after both GunData and LanguageData, so it stays empty in all three
    // cases.
    EXPECT_TRUE(manager->m_matchSceneDatas.empty());
}

INSTANTIATE_TEST_SUITE_P(
    StartUp, BrokenTableTest,
    ::testing::Values(
        BrokenTableCase{
            "BadCell", "GunData",
            [](std::string text) { return ReplaceFirst(std::move(text), "2,Pistol1,179,", "2,Pistol1,1x9,"); },
            "Datas/GunData line 3, column 3"},
        BrokenTableCase{"ExtraComma", "LanguageData",
                        [](std::string text) { return ReplaceFirst(std::move(text), "1008,Rank,", "1008,Rank,,"); },
                        "Datas/LanguageData line 2, column 10"},
        BrokenTableCase{"MissingColumn", "GunData",
                        [](std::string text) { return ReplaceFirst(std::move(text), ",Firepower,", ",Firepowr,"); },
                        "Datas/GunData line 1: the header has no column Firepower"}),
    [](const auto& info) { return std::string(info.param.name); });

// 30 December 2026 is day 364 and the fixture's 2 January 2027 is day 2, so comparing day numbers
// alone would refuse the collection.
TEST_F(StartUpTest, ACollectionLastYearStillAllowsTodaysFreeCollection)
{
    // Late December has a larger day of the year than early January; the date decides.
    game::SaveData::Instance().CollectDateTime = engine::DateTime(2026, 12, 30, 20, 0, 0);
    auto* manager = StartFacade();
    EXPECT_TRUE(manager->isFirstCollectChickenEquip);
}

TEST_F(StartUpTest, TheIconCacheIsLoadedBeforeTheFacadeReportsReady)
{
    const std::filesystem::path icons = DataDir() / "WeaponIcons";
    std::filesystem::create_directories(icons);
    const std::vector<engine::Color32> pixels(4, engine::Color32(10, 20, 30, 255));
    ASSERT_TRUE(engine::ImageIO::WritePNG(icons / "AK47.png", 2, 2, pixels));
    // The key ends at the first dot: M4.icon.png is found as M4, not as M4.icon.
    ASSERT_TRUE(engine::ImageIO::WritePNG(icons / "M4.icon.png", 2, 2, pixels));

    auto* manager = StartFacade();
    // Loading may take more than the first frame, and no frame runs between the flag and the
    // checks, so the icons must be there when it turns true.
    ASSERT_TRUE(RunUntil([&] { return manager->IsLoadFinished; }, 10));
    EXPECT_TRUE(manager->m_gunSpriteDic.contains("AK47"));
    EXPECT_TRUE(manager->m_gunSpriteDic.contains("M4"));
    EXPECT_TRUE(log.HasInfo("加载枪图片完成。。。"));
}

TEST_F(StartUpTest, TheFacadeSurvivesSceneLoadsWithWhatItHolds)
{
    // This scene builds its own facade while Menu builds none, so a facade found after the second
    // load can only be the one carried over.
    engine::SceneRegistry::Register("Start", 0, [](engine::Scene&) {
        engine::SceneObject::Create("MediumManager")->AddComponent<game::MediumManager>();
    });
    engine::SceneRegistry::Register("Menu", 1, [](engine::Scene&) {});
    GetEngine().GetSceneManager().LoadScene("Start");
    RunFrames(2);
    auto* manager = engine::FindObjectOfType<game::MediumManager>();
    ASSERT_NE(manager, nullptr);
    // Serves as a marker: a facade rebuilt from nothing would not hold this atlas.
    manager->AddSpriteAtlas("WeaponAtlas", std::make_shared<engine::SpriteAtlas>("WeaponAtlas"));

    GetEngine().GetSceneManager().LoadScene("Menu");
    RunFrames(2);
    EXPECT_EQ(game::MediumManager::Instance(), manager);
    EXPECT_TRUE(manager->m_spriteAtlasDic.contains("WeaponAtlas"));
    EXPECT_EQ(engine::FindObjectsOfType<game::MediumManager>().size(), 1u);
}

TEST_F(StartUpTest, TheSocialSdkReportsTheActivationOnceItIsReady)
{
    std::vector<std::string> calls;  // outlives the fakes, which the services keep until the engine goes
    for (bool initialized : {false, true}) {
        calls.clear();
        engine::PlatformServices::Get().SetSocial(std::make_unique<FakeSocial>(initialized, calls));
        auto* object = engine::SceneObject::Create("MediumManager");
        object->AddComponent<game::MediumManager>();
        const std::vector<std::string> woken =
            initialized ? std::vector<std::string>{"ActivateApp"} : std::vector<std::string>{"Init"};
        // Checked before any frame: waking alone calls Init on an SDK that is not ready, or
        // reports the activation at once on one that is.
        EXPECT_EQ(calls, woken) << initialized;
        RunFrames(1);
        const std::vector<std::string> ready =
            initialized ? std::vector<std::string>{"ActivateApp"} : std::vector<std::string>{"Init", "ActivateApp"};
        // The frame pumps the SDK and so completes Init. For the SDK that was ready from the start
        // the list is unchanged, which shows that the activation is not reported twice.
        EXPECT_EQ(calls, ready) << initialized;
        // The old facade gets a frame to go away before the next round creates its own.
        engine::Destroy(object);
        RunFrames(1);
    }
}

}  // namespace
