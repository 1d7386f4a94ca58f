/*
 * Checks the screen the engine lays over the game while the desktop ad provider shows an ad. The
 * provider's state makes the overlay appear, count down and vanish; taps from a scripted pointer
 * go through the UI to the close control or the ad's body, and from there to the provider. Its
 * callbacks arrive at the next pump and are noted as text in `calls`, while `gameClicks` counts
 * the presses that got through to the game below. Tests therefore run one more frame between a tap
 * and a look at `calls`.
 */
#include "engine/adoverlay/AdOverlay.h"
#include "engine/adoverlay/AdOverlaySystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/DesktopAdProvider.h"
#include "engine/platform/PlatformServices.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerSource.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using engine::AdOverlay;
using engine::AdOverlaySystem;
using engine::DesktopAdConfig;
using engine::DesktopAdProvider;
using engine::SceneObject;
using engine::Vector2;
using Calls = std::vector<std::string>;

// The middle of a 1920 by 1080 screen, well inside both the ad's body and the game's full-screen
// button, so one point shows which of them takes a press.
constexpr Vector2 ScreenCentre{960, 540};

// The game's own screen: an overlay canvas with a full-screen button, pressed by the scripted pointer.
class AdOverlayTest : public testing_support::EngineFixture
{
protected:
    AdOverlayTest()
    {
        engine::UISystem::Get().SetPointerSource(pointer);
        SceneObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
        MakeGameScreen();
        // Asked for only to have the system running before the first ad. The overlay itself is
        // built later, when an ad shows.
        AdOverlaySystem::Get();
        UseProvider({});
    }

    ~AdOverlayTest() override
    {
        // The callbacks hold this fixture, and the provider belongs to PlatformServices, which may
        // outlive it. A test that has replaced the provider sets `ads` to null, and there is
        // nothing to clear.
        if (ads) ads->SetListener({});
    }

    void MakeGameScreen()
    {
        SceneObject* root = SceneObject::Create("Hud");
        root->AddComponent<engine::RectTransform>();
        // A high order, so that the overlay is shown to draw above even a game canvas that sits
        // far up.
        root->AddComponent<engine::Canvas>()->sortingOrder = 500;
        root->AddComponent<engine::CanvasScaler>();
        root->AddComponent<engine::GraphicRaycaster>();
        SceneObject* fire = SceneObject::Create("Fire");
        auto* rect = fire->AddComponent<engine::RectTransform>();
        rect->SetParent(root->GetTransform(), false);
        // Anchored to all four corners with no extra size, the button fills the canvas, and any
        // tap that isn't blocked counts.
        rect->SetAnchors({0, 0}, {1, 1});
        rect->SetSizeDelta({0, 0});
        fire->AddComponent<engine::Image>();
        fire->AddComponent<engine::Button>()->onClick.AddListener([this] { ++gameClicks; });
    }

    void UseProvider(DesktopAdConfig config)
    {
        // These three times replace whatever the caller passed. The tests' label texts and waits
        // are worked out from a show time of 3 s.
        config.loadSeconds = 0.5f;
        config.showSeconds = 3.0f;
        config.timeoutSeconds = 20.0f;
        auto made = std::make_unique<DesktopAdProvider>(config);
        // Taken before the move. PlatformServices owns the provider from then on, and this pointer
        // is good only until another one is set.
        ads = made.get();
        engine::PlatformServices::Get().SetAds(std::move(made));
        engine::AdListener listener;
        listener.onRewardedVideoClosed = [this] { calls.push_back("rewarded closed"); };
        listener.onRewardedVideoRewarded = [this](const engine::AdPlacement&) { calls.push_back("rewarded"); };
        listener.onRewardedVideoClicked = [this](const engine::AdPlacement&) { calls.push_back("rewarded clicked"); };
        listener.onInterstitialClosed = [this] { calls.push_back("interstitial closed"); };
        listener.onInterstitialClicked = [this] { calls.push_back("interstitial clicked"); };
        ads->SetListener(std::move(listener));
        ads->Init("0123abcd");
    }

    // Changes just the outcome and keeps the other settings. No load is requested, because a
    // rewarded video becomes available by itself, unlike an interstitial.
    void ShowRewarded(DesktopAdConfig::ShowOutcome outcome)
    {
        DesktopAdConfig config = ads->GetConfig();
        config.outcome = outcome;
        ads->SetConfig(config);
        ASSERT_TRUE(RunUntil([this] { return ads->IsRewardedVideoAvailable(); }));
        ads->ShowRewardedVideo();
        // The frame in which the overlay takes notice of the ad.
        RunFrames(1);
    }

    void ShowInterstitial()
    {
        // An interstitial has to be asked for before each showing.
        ads->LoadInterstitial();
        ASSERT_TRUE(RunUntil([this] { return ads->IsInterstitialReady(); }));
        ads->ShowInterstitial();
        RunFrames(1);
    }

    AdOverlay& Overlay()
    {
        AdOverlay* overlay = AdOverlaySystem::Get().GetOverlay();
        // Throwing makes the test fail with a message where a null overlay would crash the whole
        // run.
        if (!overlay) throw std::runtime_error("no ad overlay was built");
        return *overlay;
    }

    // Overlay canvases are laid out in screen pixels, so the close control's centre is where to press.
    Vector2 CloseCentre()
    {
        const auto* rect = dynamic_cast<const engine::RectTransform*>(Overlay().GetCloseButton()->GetTransform());
        const auto corners = rect->GetWorldCorners();
        // Corners 0 and 2 lie opposite each other, so their mean is the centre: (1800, 1000) and
        // (1880, 1060) give (1840, 1030).
        return {(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
    }

    void Tap(Vector2 at)
    {
        pointer->Tap(at);
        // The tap is only queued by the pointer; this frame delivers it to the UI.
        RunFrames(1);
    }

    std::shared_ptr<engine::ScriptedPointerSource> pointer = std::make_shared<engine::ScriptedPointerSource>();
    DesktopAdProvider* ads = nullptr;
    Calls calls;
    int gameClicks = 0;
};

TEST_F(AdOverlayTest, InterstitialCoversTheGameUntilItsCloseControlIsPressed)
{
    EXPECT_EQ(AdOverlaySystem::Get().GetOverlay(), nullptr) << "built before any ad showed";
    ShowInterstitial();
    ASSERT_TRUE(Overlay().IsShown());
    // The last canvas drawn lies on top, so the overlay beats the game's order of 500.
    EXPECT_EQ(engine::UISystem::Get().GetDrawOrder().back(), Overlay().GetCanvas());
    EXPECT_EQ(Overlay().GetLabel()->text, "Ad 3");
    EXPECT_TRUE(Overlay().GetCloseButton()->IsActiveInHierarchy());

    // The game's button below gets nothing; the ad's body takes the press as the ad's click.
    Tap(ScreenCentre);
    RunFrames(1);  // the provider's callbacks come at its next pump
    EXPECT_EQ(gameClicks, 0);
    EXPECT_EQ(calls, (Calls{"interstitial clicked"}));
    RunFor(1.0f);
    // Slightly more than one of the three seconds has gone and the label reads 2, so a part of a
    // second counts as a whole one.
    EXPECT_EQ(Overlay().GetLabel()->text, "Ad 2");

    Tap(CloseCentre());
    // The provider stops showing within the frame of the tap, but its closing callback is noted
    // one frame later.
    EXPECT_EQ(ads->GetShowing(), DesktopAdProvider::Showing::Nothing);
    EXPECT_FALSE(Overlay().IsShown());
    RunFrames(1);
    EXPECT_EQ(calls, (Calls{"interstitial clicked", "interstitial closed"}));

    // The same point that the ad took before now reaches the game's button.
    Tap(ScreenCentre);
    EXPECT_EQ(gameClicks, 1);
}

TEST_F(AdOverlayTest, RewardedVideoThatPlaysEndsByItselfWithoutACloseControl)
{
    ShowRewarded(DesktopAdConfig::ShowOutcome::Plays);
    ASSERT_TRUE(Overlay().IsShown());
    EXPECT_FALSE(Overlay().GetCloseButton()->IsActiveInHierarchy());
    EXPECT_EQ(Overlay().GetLabel()->text, "Ad 3");

    ASSERT_TRUE(RunUntil([this] { return !Overlay().IsShown(); }));
    RunFrames(1);
    // The reward is reported before the close, and the order is part of the check.
    EXPECT_EQ(calls, (Calls{"rewarded", "rewarded closed"}));

    // The next video starts from a fresh countdown.
    ShowRewarded(DesktopAdConfig::ShowOutcome::Plays);
    EXPECT_EQ(Overlay().GetLabel()->text, "Ad 3");
    EXPECT_FALSE(Overlay().GetCloseButton()->IsActiveInHierarchy());
}

TEST_F(AdOverlayTest, StuckRewardedVideoOffersTheCloseControlOnlyAfterItsTime)
{
    ShowRewarded(DesktopAdConfig::ShowOutcome::Hangs);
    ASSERT_TRUE(Overlay().IsShown());
    // Measured while the control is still hidden, so the test can press the spot before and after
    // it appears.
    const Vector2 closeAt = CloseCentre();

    RunFor(2.5f);
    EXPECT_FALSE(Overlay().GetCloseButton()->IsActiveInHierarchy());
    Tap(closeAt);  // nothing there yet but the ad itself
    EXPECT_EQ(ads->GetShowing(), DesktopAdProvider::Showing::RewardedVideo);

    // Together with the 2.5 s above and the frames between, this passes the 3 s show time, when
    // the control is offered and the label loses its number.
    RunFor(0.6f);
    EXPECT_TRUE(Overlay().GetCloseButton()->IsActiveInHierarchy());
    EXPECT_EQ(Overlay().GetLabel()->text, "Ad");
    Tap(closeAt);
    EXPECT_FALSE(Overlay().IsShown());
    RunFrames(1);
    EXPECT_EQ(calls, (Calls{"rewarded clicked", "rewarded closed"})) << "a video that never ended grants nothing";
}

TEST_F(AdOverlayTest, OverlaySurvivesSceneLoadsAndWorksWithoutASceneEventSystem)
{
    ShowInterstitial();
    Tap(CloseCentre());
    // A Ref turns empty when its object is destroyed, so it can tell after the scene change
    // whether the overlay survived.
    const engine::Ref<AdOverlay> built = &Overlay();

    // The scene creates nothing, which leaves the UI without an event system of its own.
    engine::SceneRegistry::Register("AdOverlayBare", 0, [](engine::Scene&) {});
    GetEngine().GetSceneManager().LoadScene("AdOverlayBare");
    RunFrames(1);
    ASSERT_EQ(engine::EventSystem::GetCurrent(), nullptr);
    ASSERT_TRUE(built) << "the overlay went with the scene";

    ShowInterstitial();
    ASSERT_TRUE(Overlay().IsShown());
    Tap(CloseCentre());
    EXPECT_FALSE(Overlay().IsShown());
    EXPECT_EQ(engine::EventSystem::GetCurrent(), nullptr) << "the overlay's stand-in event system outlived the ad";

    // A scene's own event system, once there is one, is the one that works while the next ad shows.
    auto* events = SceneObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    ShowInterstitial();
    EXPECT_EQ(engine::EventSystem::GetCurrent(), events);
    Tap(CloseCentre());
    EXPECT_FALSE(Overlay().IsShown());
    RunFrames(1);
    EXPECT_EQ(calls, (Calls{"interstitial closed", "interstitial closed", "interstitial closed"}));
}

TEST_F(AdOverlayTest, DestroyedOverlayIsBuiltAgainForTheNextAd)
{
    ShowInterstitial();
    Tap(CloseCentre());
    engine::Destroy(Overlay().GetSceneObject());
    // Destruction takes effect with the frame, after which the system no longer reports an
    // overlay.
    RunFrames(1);
    EXPECT_EQ(AdOverlaySystem::Get().GetOverlay(), nullptr);

    ShowInterstitial();
    ASSERT_TRUE(Overlay().IsShown());
    Tap(CloseCentre());
    // The ad has ended in the provider too, so the rebuilt overlay's close control is connected
    // and not just drawn.
    EXPECT_EQ(ads->GetShowing(), DesktopAdProvider::Showing::Nothing);
}

// A phone's ad SDK draws its own screen: with any provider but the desktop one the overlay never appears.
class SilentAds final : public engine::AdProvider
{
public:
    void Init(std::string_view) override {}
    void SetListener(engine::AdListener) override {}
    // Ads are reported as ready although nothing is ever shown, so readiness alone must not bring
    // up the overlay.
    bool IsRewardedVideoAvailable() const override { return true; }
    void ShowRewardedVideo() override {}
    void LoadDemandOnlyRewardedVideo(std::string_view) override {}
    bool IsInterstitialReady() const override { return true; }
    void LoadInterstitial() override {}
    void ShowInterstitial() override {}
    void ValidateIntegration() override {}
    void OnApplicationPause(bool) override {}
    void Pump(float) override {}
};

TEST_F(AdOverlayTest, OtherProvidersGetNoOverlay)
{
    ShowInterstitial();
    ASSERT_TRUE(Overlay().IsShown());
    // The listener is cleared and the pointer dropped before the swap, since SetAds takes the old
    // provider's place and `ads` would be left pointing at it.
    ads->SetListener({});
    ads = nullptr;
    engine::PlatformServices::Get().SetAds(std::make_unique<SilentAds>());
    RunFrames(1);
    EXPECT_FALSE(Overlay().IsShown()) << "kept on screen for a provider that is gone";
    Tap(ScreenCentre);
    EXPECT_EQ(gameClicks, 1);
}

}  // namespace
