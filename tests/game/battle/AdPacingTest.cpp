/*
 * Tests when ads may be shown, what a watched video grants, and when the next ad is loaded, with
 * the network replaced by a fake. Requests from MediumManager pass through AdsManager to the fake,
 * which only counts them; a test then plays the network's answer by calling the stored listener.
 * Showing an ad sets the time scale to 0 and a close or failure puts the old scale back, so waits
 * measured in game time stand still meanwhile. WhitchAds selects the reward, and the fixture
 * records the broadcast events, the analytics reports and the opened panels.
 */
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/platform/AdProvider.h"
#include "engine/platform/AttributionAnalytics.h"
#include "engine/platform/PlatformServices.h"
#include "engine/platform/Settings.h"
#include "game/framework/core/CallBack.h"
#include "game/framework/core/EventCenter.h"
#include "game/framework/save/SaveData.h"
#include "game/framework/state/MediumManager.h"
#include "game/framework/ui/TipsPanel.h"
#include "game/framework/ui/UIManager.h"
#include "game/framework/ui/UIPanelType.h"
#include "game/services/AdsManager.h"
#include "tests/game/battle/MenuFrameFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using battle_test::MenuFrameFixture;
using battle_test::RecordingPanel;
using game::EventTypeEnum;
using game::MediumManager;
using game::SaveData;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;

namespace {
// The ad network: what it has ready is set by the test; shows are only counted.
class FakeAds final : public engine::AdProvider
{
public:
    bool videoReady = false;
    bool interstitialReady = false;
    int videosShown = 0;
    int interstitialsShown = 0;
    int interstitialLoads = 0;
    std::vector<std::string> videoLoads;  // the instance ids asked for
    std::vector<bool> pauses;
    std::string appKey;

    engine::AdListener listener;  // what the wrapper wants to hear

    void Init(std::string_view key) override { appKey = key; }
    void SetListener(engine::AdListener value) override { listener = std::move(value); }
    bool IsRewardedVideoAvailable() const override { return videoReady; }
    // No callback fires from a show. Until a test sends closed or failed through the listener, the
    // ad counts as still up and time stays stopped.
    void ShowRewardedVideo() override { ++videosShown; }
    void LoadDemandOnlyRewardedVideo(std::string_view id) override { videoLoads.emplace_back(id); }
    bool IsInterstitialReady() const override { return interstitialReady; }
    void LoadInterstitial() override { ++interstitialLoads; }
    void ShowInterstitial() override { ++interstitialsShown; }
    void ValidateIntegration() override {}
    void OnApplicationPause(bool paused) override { pauses.push_back(paused); }
    void Pump(float) override {}
};

class RecordingAnalytics final : public engine::AttributionAnalytics
{
public:
    std::vector<engine::AnalyticsEvent> events;
    void TrackEvent(const engine::AnalyticsEvent& event) override { events.push_back(event); }
};

// A menu scene with a started facade and the ad wrapper over the fake network.
class AdPacingTest : public MenuFrameFixture
{
protected:
    AdPacingTest()
    {
        for (const char* path : {"Prefabs/Sound/EffectClip", "Prefabs/Sound/BgmClip"})
            engine::TemplateRegistry::Register(path, [](engine::SceneObject& root) {
                root.AddComponent<engine::AudioSource>()->SetPlayOnAwake(false);
            });
        // Ownership moves to PlatformServices, and the raw pointer is kept to steer the fake. Both
        // services must be in place before AdsManager is added below, so that it finds the fakes
        // when it starts.
        auto fakeAds = std::make_unique<FakeAds>();
        ads = fakeAds.get();
        engine::PlatformServices::Get().SetAds(std::move(fakeAds));
        auto fakeAnalytics = std::make_unique<RecordingAnalytics>();
        analytics = fakeAnalytics.get();
        engine::PlatformServices::Get().SetAnalytics(std::move(fakeAnalytics));
        medium = MediumManager::Instance();
        engine::SceneObject::Create("AdsManager")->AddComponent<game::AdsManager>();
        // One frame lets AdsManager start. What that start reported or opened is then cleared, so
        // tests see only their own effects.
        RunFrames(1);
        analytics->events.clear();
        RecordingPanel::entered.clear();
        for (auto event : Granted)
            game::EventCenter::AddListener(event, Listener(event));
    }
    ~AdPacingTest() override
    {
        // Listener makes a new callback here. It matches the added one through its owner and
        // number, since the lambda inside cannot be compared.
        for (auto event : Granted)
            game::EventCenter::RemoveListener(event, Listener(event));
    }

    game::CallBack<> Listener(EventTypeEnum event)
    {
        return game::CallBack<>::Of(this, static_cast<int>(event), [this, event] { heard.push_back(event); });
    }
    // The "id" of every "ad" report with type "1".
    std::vector<std::string> RewardReports() const
    {
        std::vector<std::string> ids;
        for (const auto& event : analytics->events)
            if (std::find(event.callbackParameters.begin(), event.callbackParameters.end(),
                          std::pair<std::string, std::string>("type", "1")) != event.callbackParameters.end())
                ids.push_back(event.callbackParameters.at(0).second);
        return ids;
    }
    int TipsShown() const
    {
        return static_cast<int>(
            std::count(RecordingPanel::entered.begin(), RecordingPanel::entered.end(), "TipsPanel(Clone)"));
    }
    std::shared_ptr<game::GunData> Gun(int id) const
    {
        for (const auto& gun : medium->m_gunDatas)
            if (gun->ID == id) return gun;
        return nullptr;
    }

    // Only these events reach heard. ElementsAre on heard therefore says nothing about other
    // broadcasts.
    static constexpr EventTypeEnum Granted[] = {
        EventTypeEnum::RewardADRotatePanelFree,  EventTypeEnum::CollectChickenEquip,
        EventTypeEnum::GetDoubleCompletedReward, EventTypeEnum::GetTimeBoxReward,
        EventTypeEnum::FreshPlayerPower,         EventTypeEnum::FreshMainWeapon,
        EventTypeEnum::FreshSignInReward};

    FakeAds* ads = nullptr;
    RecordingAnalytics* analytics = nullptr;
    MediumManager* medium = nullptr;
    std::vector<EventTypeEnum> heard;
};

// One ad purpose and its expected outcome. A null id means that no report of type 1 may be sent.
struct GrantCase
{
    int code;
    const char* id;
    std::vector<EventTypeEnum> events;  // what the grant broadcasts
};

class RewardGrantTest : public AdPacingTest, public testing::WithParamInterface<GrantCase>
{};
}  // namespace

// The lock lasts about one second of game time. The second call at 0 s and the third at 0.9 s are
// dropped; the one at 1.05 s gets through and brings the second tip. A request that finds no video
// starts the lock as well.
TEST_F(AdPacingTest, ASecondRequestWithinTheLockIsIgnoredEvenWithoutAVideo)
{
    medium->ShowVideo();
    medium->ShowVideo();
    EXPECT_EQ(TipsShown(), 1);
    EXPECT_EQ(game::TipsPanel::tipsStr, "1156");
    RunFor(0.9f);
    medium->ShowVideo();
    EXPECT_EQ(TipsShown(), 1);
    RunFor(0.15f);
    medium->ShowVideo();
    EXPECT_EQ(TipsShown(), 2);
}

TEST_F(AdPacingTest, AReadyVideoStopsTimeSoTheLockWaitsUntilItCloses)
{
    SaveData::Instance().SystemData.MuteBgm = false;
    ads->videoReady = true;
    medium->WhitchAds = 7;
    medium->ShowVideo();
    medium->ShowVideo();
    EXPECT_EQ(ads->videosShown, 1);
    EXPECT_EQ(TipsShown(), 0);
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    // The time scale is 0, so these three seconds do not count towards the lock and the next
    // request is still dropped.
    RunFor(3.0f);
    medium->ShowVideo();
    EXPECT_EQ(ads->videosShown, 1);

    ads->listener.onRewardedVideoRewarded(engine::AdPlacement{});
    ads->listener.onRewardedVideoClosed();
    EXPECT_THAT(heard, ElementsAre(EventTypeEnum::GetTimeBoxReward));
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_FALSE(SaveData::Instance().SystemData.MuteBgm);
    // Time runs again only since the close, so the lock ends about a second after it, not after
    // the request.
    RunFor(1.05f);
    medium->ShowVideo();
    EXPECT_EQ(ads->videosShown, 2);
    EXPECT_EQ(medium->WhitchAds, 7);
}

TEST_F(AdPacingTest, AnAdThatFailsToShowGivesTheGameItsTimeBack)
{
    // Half speed rather than 1, so that putting back the old scale can be told from setting it to
    // normal.
    engine::Time::SetTimeScale(0.5f);
    ads->interstitialReady = true;
    medium->ShowInterstitial();
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    ads->listener.onInterstitialShowFailed(engine::AdError{});
    EXPECT_EQ(engine::Time::TimeScale(), 0.5f);
    ads->videoReady = true;
    medium->ShowVideo();
    ads->listener.onRewardedVideoShowFailed(engine::AdError{});
    EXPECT_EQ(engine::Time::TimeScale(), 0.5f);
    EXPECT_THAT(RewardReports(), IsEmpty());
}

// Unlike ShowVideo, interstitials have no lock: three calls in a row give three shows, although no
// ad was closed in between. A call that finds nothing ready is still logged as a request.
TEST_F(AdPacingTest, EveryInterstitialCallAsksTheNetworkWhichShowsOnlyAReadyOne)
{
    medium->ShowInterstitial();
    EXPECT_EQ(ads->interstitialsShown, 0);
    EXPECT_TRUE(log.HasInfo("请求广告。。。。。。。。。。。。。"));
    ads->interstitialReady = true;
    medium->ShowInterstitial();
    medium->ShowInterstitial();
    medium->ShowInterstitialInRevive();
    EXPECT_EQ(ads->interstitialsShown, 3);
    EXPECT_EQ(medium->interTime, 0);
    ASSERT_FALSE(analytics->events.empty());
    // Interstitials report type 0, while granted rewards report type 1, which is what
    // RewardReports filters on.
    EXPECT_THAT(analytics->events.back().callbackParameters,
                ElementsAre(Pair("id", "Interstitial"), Pair("type", "0")));
}

// At one chance in five, 500 calls give 100 shows on average with a spread of about 9. The limits
// lie 30 away, more than three spreads, so a correct draw should fail very rarely.
TEST_F(AdPacingTest, PanelInterstitialsComeAboutOneTimeInFive)
{
    ads->interstitialReady = true;
    for (int i = 0; i < 500; ++i)
        medium->ShowInterstitialInPanel();
    EXPECT_GT(ads->interstitialsShown, 70);
    EXPECT_LT(ads->interstitialsShown, 130);
}

TEST_F(AdPacingTest, WithAdsRemovedNoInterstitialIsAskedForButVideosStillAre)
{
    SaveData::Instance().SystemData.IsRemoveAD = true;
    ads->interstitialReady = true;
    ads->videoReady = true;
    medium->ShowInterstitial();
    // The panel call is random, so one try would prove little. At one in five, 50 tries would all
    // miss with a chance of only about 1 in 70000.
    for (int i = 0; i < 50; ++i)
        medium->ShowInterstitialInPanel();
    medium->ShowInterstitialInRevive();
    EXPECT_EQ(ads->interstitialsShown, 0);
    EXPECT_FALSE(log.HasInfo("请求广告"));
    medium->ShowVideo();
    EXPECT_EQ(ads->videosShown, 1);
}

TEST_P(RewardGrantTest, TheRewardGrantsByPurposeAndIsReported)
{
    SaveData& data = SaveData::Instance();
    // Inputs for the different purposes are set up together, since each grant reads its own: the
    // pass its level and list, the store and weapon grants the chosen gun, the sign-in its number.
    data.IsGetFreeReward = std::vector<bool>(100, false);
    medium->PermitLevelIndex = 1;
    medium->WeaponStoreSelectGunData = Gun(1);
    medium->signNum = 1;
    medium->WhitchAds = GetParam().code;
    game::AdsManager::instance->OnRewardedVideoReceivedRewardEvent();
    EXPECT_EQ(heard, GetParam().events);
    if (GetParam().id)
        EXPECT_THAT(RewardReports(), ElementsAre(GetParam().id));
    else
        EXPECT_THAT(RewardReports(), IsEmpty());
}

// Codes 0 and 9 lie outside the known purposes and must grant and report nothing. Codes 2 and 4
// are reported but broadcast none of the watched events. The last argument names the cases Code0
// to Code9, so a failure shows its purpose at once.
INSTANTIATE_TEST_SUITE_P(
    Purposes, RewardGrantTest,
    testing::Values(GrantCase{0, nullptr, {}}, GrantCase{1, "免费转盘", {EventTypeEnum::RewardADRotatePanelFree}},
                    GrantCase{2, "通行证等级奖励", {}},
                    GrantCase{3, "吃鸡装备收集", {EventTypeEnum::CollectChickenEquip}},
                    GrantCase{4, "免费武器商店武器获取", {}},
                    GrantCase{5, "结算双倍奖励", {EventTypeEnum::GetDoubleCompletedReward}},
                    GrantCase{6, "签到奖励", {EventTypeEnum::FreshSignInReward}},
                    GrantCase{7, "时间宝箱奖励", {EventTypeEnum::GetTimeBoxReward}},
                    GrantCase{8, "免费武器奖励", {EventTypeEnum::FreshMainWeapon}}, GrantCase{9, nullptr, {}}),
    [](const testing::TestParamInfo<GrantCase>& info) { return "Code" + std::to_string(info.param.code); });

TEST_F(AdPacingTest, TheLevelPassRewardSwapsItsButtonsMarksTheLevelAndCreditsGold)
{
    SaveData& data = SaveData::Instance();
    data.IsGetFreeReward = std::vector<bool>(100, false);
    engine::SceneObject* open = engine::SceneObject::Create("Take");
    engine::SceneObject* taken = engine::SceneObject::Create("Taken");
    taken->SetActive(false);
    medium->PermitOpenBtn = open;
    medium->PermitCloseBtn = taken;
    medium->PermitLevelIndex = 7;
    medium->PermitGoldCount = 25;
    const int gold = data.PlayerData.PlayerGold;
    medium->PermitVideoReward();
    EXPECT_FALSE(open->IsActiveSelf());
    EXPECT_TRUE(taken->IsActiveSelf());
    // Levels count from 1 and the list from 0, so level 7 is entry 6. The count below makes sure
    // that no other level was marked.
    EXPECT_TRUE((*data.IsGetFreeReward)[6]);
    EXPECT_EQ(std::count(data.IsGetFreeReward->begin(), data.IsGetFreeReward->end(), true), 1);
    EXPECT_EQ(data.PlayerData.PlayerGold, gold + 25);
    EXPECT_THAT(fresh, ElementsAre(2));
}

// Level 0 would be entry -1, so nothing can be marked and an error is logged, but the credit still
// goes out.
TEST_F(AdPacingTest, ALevelOutsideThePassStillCreditsAndSaysSo)
{
    SaveData::Instance().IsGetFreeReward = std::vector<bool>(100, false);
    medium->PermitLevelIndex = 0;
    medium->PermitGoldCount = 5;
    medium->PermitVideoReward();
    EXPECT_TRUE(log.HasError("no free reward of level 0"));
    EXPECT_THAT(fresh, ElementsAre(2));
}

TEST_F(AdPacingTest, TheFreeStoreGunClosesTheOfferAndOpensTheNewGunPanel)
{
    SaveData::Instance().IsUnRevievedFreeWeapon = true;
    engine::SceneObject* card = engine::SceneObject::Create("FreeCard");
    medium->FreeWeaponItem = card;
    medium->GetFreeWeaponStoreWeapon();
    EXPECT_FALSE(SaveData::Instance().IsUnRevievedFreeWeapon);
    EXPECT_FALSE(card->IsActiveSelf());
    EXPECT_THAT(RecordingPanel::entered, ElementsAre("UIWeaponRewardPanel(Clone)"));
}

TEST_F(AdPacingTest, AFreeGunAlreadyOwnedAddsACardAndBecomesTheMainWeaponWithoutAPowerRefresh)
{
    SaveData& data = SaveData::Instance();
    data.SaveGunDataDic.emplace();
    // Gun 3 is owned at level 2. A second copy turns into a card, 4 becoming 5, and leaves the
    // level alone.
    data.SaveGunDataDic->emplace(3, std::make_shared<game::SaveGunData>(2, 1));
    (*data.SaveGunDataDic)[3]->GunCardNum = 4;
    data.PlayerData.MainWeapon = 1;
    medium->WeaponStoreSelectGunData = Gun(3);
    medium->GetFreeWeapon();
    EXPECT_EQ((*data.SaveGunDataDic)[3]->GunCardNum, 5);
    EXPECT_EQ((*data.SaveGunDataDic)[3]->GunLevel, 2);
    EXPECT_EQ(data.PlayerData.MainWeapon, 3);
    // No FreshPlayerPower is expected here; it comes with a gun that was not owned before, as the
    // next test shows.
    EXPECT_THAT(heard, ElementsAre(EventTypeEnum::FreshMainWeapon));
}

TEST_F(AdPacingTest, ANewFreeGunIsOwnedAtLevelZeroAndRefreshesThePower)
{
    SaveData& data = SaveData::Instance();
    data.SaveGunDataDic.emplace();
    medium->WeaponStoreSelectGunData = Gun(3);
    // The new-gun panel is on top under its plain name once another panel of the scene came first.
    game::UIManager::Instance()->PushPanel(game::UIPanelType::UIShopPanel);
    game::UIManager::Instance()->PushPanel(game::UIPanelType::UIWeaponRewardPanel);
    medium->GetFreeWeapon();
    ASSERT_TRUE(data.SaveGunDataDic->contains(3));
    EXPECT_EQ((*data.SaveGunDataDic)[3]->GunLevel, 0);
    EXPECT_EQ(data.PlayerData.MainWeapon, 3);
    EXPECT_THAT(heard, ElementsAre(EventTypeEnum::FreshPlayerPower, EventTypeEnum::FreshMainWeapon));
    // The grant closed the new-gun panel, which leaves the shop below it on top.
    EXPECT_EQ(game::UIManager::Instance()->GetTopPanel(), "UIShopPanel(Clone)");
}

TEST_F(AdPacingTest, OnlyTheThirdSignInMarksAllSignInsDone)
{
    SaveData& data = SaveData::Instance();
    for (int sign = 1; sign <= 3; ++sign) {
        medium->signNum = sign;
        medium->GetSignInReward();
        EXPECT_EQ(data.SignNum, sign);
        EXPECT_EQ(data.IsSignInAllDone, sign == 3) << "sign-in " << sign;
    }
    EXPECT_EQ(data.SignDate.Date(), engine::DateTime::Now().Date());
    EXPECT_EQ(std::count(heard.begin(), heard.end(), EventTypeEnum::FreshSignInReward), 3);
    EXPECT_EQ(game::UIManager::Instance()->StackDepth(), 3u);  // the new-gun panel opens for every sign-in
}

TEST_F(AdPacingTest, TheSdkStartsWithTheBuildsKeyAndTheFirstInterstitialLoadsAfterASecond)
{
    EXPECT_EQ(ads->appKey, engine::Settings::Current().GetString("AdAppKey"));
    EXPECT_EQ(ads->interstitialLoads, 0);  // the first frame ran
    RunFor(1.0f);
    EXPECT_EQ(ads->interstitialLoads, 1);
}

TEST_F(AdPacingTest, LoadFailuresAndClosesEachLeaveOneDelayedReloadThatWaitsOutAPause)
{
    RunFor(1.1f);
    ASSERT_EQ(ads->interstitialLoads, 1);
    ads->listener.onInterstitialLoadFailed(engine::AdError{509, "no fill"});
    RunFor(0.5f);
    // The first failure set a reload for 1.0 s. This one at 0.5 s replaces it with one due at 1.5
    // s, so nothing loads by 1.4 s and one load has come by 1.6 s.
    ads->listener.onInterstitialLoadFailed(engine::AdError{509, "no fill"});
    RunFor(0.9f);
    EXPECT_EQ(ads->interstitialLoads, 1);
    RunFor(0.2f);
    EXPECT_EQ(ads->interstitialLoads, 2);
    RunFor(3.0f);
    EXPECT_EQ(ads->interstitialLoads, 2);  // one pending load at a time, never two

    ads->interstitialReady = true;
    game::AdsManager::Instance()->ShowInterstitial();
    RunFor(3.0f);  // the game stands while the ad is up: no reload counts down
    EXPECT_EQ(ads->interstitialLoads, 2);
    ads->listener.onInterstitialClosed();
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    // The close put the time scale back and asked for a reload, which now takes its second of game
    // time.
    RunFor(1.1f);
    EXPECT_EQ(ads->interstitialLoads, 3);
}

TEST_F(AdPacingTest, AClosedVideoAsksForTheNextOneOnlyWhenNoneIsReady)
{
    ads->videoReady = true;
    game::AdsManager::Instance()->ShowVideo();
    ads->listener.onRewardedVideoClosed();
    EXPECT_TRUE(ads->videoLoads.empty());
    // With no video ready the request is answered with an error in the log, yet a close still
    // leads to a load request.
    ads->videoReady = false;
    game::AdsManager::Instance()->ShowVideo();
    ads->listener.onRewardedVideoClosed();
    EXPECT_THAT(ads->videoLoads, ElementsAre("rewardedvideo"));
    EXPECT_TRUE(log.HasError("False     IsVideoReady"));
}

TEST_F(AdPacingTest, TheAppsPauseReachesTheSdkOnce)
{
    GetEngine().SendApplicationPause(true);
    GetEngine().SendApplicationPause(false);
    // Exactly two entries in order, so a pause forwarded twice would fail.
    EXPECT_THAT(ads->pauses, ElementsAre(true, false));
}
