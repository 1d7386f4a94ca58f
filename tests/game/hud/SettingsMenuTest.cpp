/*
 * Drives the graphics options screen as a player would and reads the results back from four
 * places: the stored preferences, the engine's global quality settings, the camera's
 * post-processing profile and the terrain. The tests of the screen arrange any preferences or
 * profile fields first and then call Start, because the screen takes them in during its first
 * frames. Choose then picks a list entry and lets a frame pass before anything is checked. The
 * parameterised suite repeats that path for one option per row, while the last test calls the
 * button helpers as static functions and needs no screen.
 */
#include "game/hud/SettingsMenu.h"
#include "content/hud/SettingsContent.h"
#include "content/ui/Layout.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/render/PostProcessingBehaviour.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Screen.h"
#include "engine/render/Terrain.h"
#include "engine/ui/Dropdown.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using engine::PlayerPrefs;
using engine::PostProcessingProfile;
using engine::SceneObject;
using game::SettingsMenu;
using Id = game::GraphicsOption::Id;

// The options screen over a main camera with a post-processing profile and, unless a test says otherwise, one
// terrain.
class SettingsMenuTest : public testing_support::EngineFixture
{
protected:
    // Puts the tagged camera, its profile and the terrain in place before the screen is built, so
    // that they are there when the menu sets itself up. The camera shares the fixture's profile
    // rather than a copy, which lets a test look at the menu's changes through that member. With
    // withTerrain false, ground stays null and must not be dereferenced.
    SettingsMenu* Start(bool withTerrain = true)
    {
        SceneObject* cameraObject = SceneObject::Create("Main Camera");
        cameraObject->SetTag("MainCamera");
        cameraObject->AddComponent<engine::Camera>();
        cameraObject->AddComponent<engine::PostProcessingBehaviour>()->profile = profile;
        if (withTerrain) ground = SceneObject::Create("Ground")->AddComponent<engine::Terrain>();
        menu = content::BuildGraphicsOptionsScreen(*content::BuildUICanvas());
        RunFrames(2);  // set-up, then the end-of-frame saves it started
        return menu;
    }
    // Needs a menu from Start. The entry is a zero-based position in the list, not a value:
    // Choose(Id::Shadows, 2) ends with "High" stored. The frame run here lets the choice be
    // carried out and saved before the caller checks it.
    void Choose(Id option, int entry)
    {
        menu->ListOf(option)->SetValue(entry);
        RunFrames(1);
    }
    // Reads text preferences only; FirstRun is kept as an integer and is read with GetInt.
    static std::string Stored(std::string_view key) { return PlayerPrefs::Current().GetString(key); }
    // Stands for quitting and launching again. Saving must come before Restart, or the second run
    // would not find the choices of the first. The menu and ground pointers keep their old values
    // here, so Start has to run again before either is used.
    void RestartKeepingPreferences()
    {
        PlayerPrefs::Current().Save();  // the platform saves the store at quit
        Restart();
        // A fresh profile keeps post-processing changes of the first run from reaching the second
        // by way of the shared object.
        profile = std::make_shared<PostProcessingProfile>();
    }

    // Owned jointly with the camera's behaviour once Start has run. A test that wants a particular
    // starting look changes its fields before Start.
    std::shared_ptr<PostProcessingProfile> profile = std::make_shared<PostProcessingProfile>();
    engine::Terrain* ground = nullptr;
    SettingsMenu* menu = nullptr;
};

// Runs the screen twice over one preference store. The first run must fill in the defaults, and
// the second must find FirstRun set and leave the player's choice alone.
TEST_F(SettingsMenuTest, TheFirstRunStoresTheTenDefaultsOnceAndLaterChoicesStay)
{
    Start();
    for (const auto& [key, value] : std::vector<std::pair<const char*, const char*>>{{"Grass", "Medium"},
                                                                                     {"Terrain", "Medium"},
                                                                                     {"TextureResolution", "High"},
                                                                                     {"TextureAnistropic", "Enable"},
                                                                                     {"Shadows", "Medium"},
                                                                                     {"Reflections", "On"},
                                                                                     {"SoftParticles", "On"},
                                                                                     {"FPS", "60"},
                                                                                     {"VSync", "On"},
                                                                                     {"FullScreen", "On"}})
        EXPECT_EQ(Stored(key), value) << key;
    EXPECT_EQ(PlayerPrefs::Current().GetInt("FirstRun"), SettingsMenu::FirstRunDone);
    // High differs from the first-run default, Medium, so finding it after the restart shows that
    // the defaults were not written a second time.
    Choose(Id::Shadows, 2);
    EXPECT_EQ(Stored("Shadows"), "High");

    RestartKeepingPreferences();
    Start();
    EXPECT_EQ(Stored("Shadows"), "High");
    // A stored value alone would not show that it was used, so the engine setting and the list's
    // selected entry are checked as well.
    EXPECT_EQ(engine::QualitySettings::GetShadowResolution(), engine::ShadowResolution::High);
    EXPECT_EQ(menu->shadows->GetValue(), 2);
}

// One row of the suite: which entry to pick in which list, the text expected under the key, and a
// check that the setting took effect.
struct ChoiceCase
{
    Id option;
    int entry;
    const char* key;
    const char* stored;
    // Receives both the profile and the terrain so that one signature suits every row. Rows about
    // global engine state ignore both arguments and ask the engine directly.
    std::function<bool(const PostProcessingProfile&, const engine::Terrain&)> applied;
};

class GraphicsChoices : public SettingsMenuTest, public ::testing::WithParamInterface<ChoiceCase>
{};

// Each row gets its own fixture, so no row can lean on a choice made by another. For the FPS row,
// entry 0 is picked, "30" must be stored and the target frame rate must read 30. Start is called
// with its default terrain because ground is dereferenced for every row, even those that ignore
// it.
TEST_P(GraphicsChoices, StoreTheEntryAndApplyIt)
{
    Start();
    const ChoiceCase& choice = GetParam();
    Choose(choice.option, choice.entry);
    EXPECT_EQ(Stored(choice.key), choice.stored);
    EXPECT_TRUE(choice.applied(*profile, *ground));
}

using Profile = PostProcessingProfile;
// Where the first run stores a default for the key, the row picks a different value, so start-up
// alone cannot make it pass: FPS starts at 60 and the row expects 30. The on/off lists do not
// share one order: entry 1 means On for Bloom but Off for VSync and FullScreen, and entry 0 means
// Off for SoftParticles.
INSTANTIATE_TEST_SUITE_P(
    Options, GraphicsChoices,
    ::testing::Values(
        ChoiceCase{Id::AntiAliasing, 2, "AA", "TAA",
                   [](const Profile& p, auto&) {
                       return p.antialiasing.enabled && p.antialiasing.method == Profile::Antialiasing::Method::Taa;
                   }},
        ChoiceCase{Id::AmbientOcclusion, 3, "AO", "Medium",
                   [](const Profile& p, auto&) {
                       return p.ambientOcclusion.enabled &&
                              p.ambientOcclusion.sampleCount == Profile::AmbientOcclusion::SampleCount::Medium;
                   }},
        ChoiceCase{Id::ScreenSpaceReflections, 1, "SSR", "Low",
                   [](const Profile& p, auto&) {
                       return p.screenSpaceReflection.enabled &&
                              p.screenSpaceReflection.reflectionQuality == Profile::ScreenSpaceReflection::Quality::Low;
                   }},
        ChoiceCase{Id::Bloom, 1, "Bloom", "On", [](const Profile& p, auto&) { return p.bloom.enabled; }},
        ChoiceCase{Id::Grass, 0, "Grass", "Low",
                   [](auto&, const engine::Terrain& t) {
                       // These are exact comparisons. 0.3f has no exact binary form, so a density
                       // reached by arithmetic instead of set as this constant could miss it.
                       return t.detailObjectDensity == 0.3f && t.detailObjectDistance == 90.0f;
                   }},
        ChoiceCase{Id::Terrain, 2, "Terrain", "High",
                   [](auto&, const engine::Terrain& t) { return t.heightmapPixelError == 5.0f; }},
        ChoiceCase{Id::TextureResolution, 0, "TextureResolution", "Low",
                   [](auto&, auto&) { return engine::QualitySettings::GetMasterTextureLimit() == 2; }},
        ChoiceCase{Id::TextureAnistropic, 2, "TextureAnistropic", "ForceEnable",
                   [](auto&, auto&) {
                       return engine::QualitySettings::GetAnisotropicFiltering() ==
                              engine::AnisotropicFiltering::ForceEnable;
                   }},
        ChoiceCase{Id::SoftParticles, 0, "SoftParticles", "Off",
                   [](auto&, auto&) { return !engine::QualitySettings::GetSoftParticles(); }},
        ChoiceCase{Id::targetFPS, 0, "FPS", "30", [](auto&, auto&) { return engine::Time::TargetFrameRate() == 30; }},
        ChoiceCase{Id::VSync, 1, "VSync", "Off",
                   [](auto&, auto&) { return engine::QualitySettings::GetVSyncCount() == 0; }},
        ChoiceCase{Id::FullScreen, 1, "FullScreen", "Off",
                   [](auto&, auto&) { return !engine::Screen::IsFullScreen(); }}));

// Covers the opposite direction from the suite above: the profile is filled in first, and the
// lists must take their selected entries from it.
TEST_F(SettingsMenuTest, PostProcessingListsShowTheMainCamerasProfile)
{
    // TAA is entry 2 of this list, yet the cleared enabled flag has to win and give entry 0.
    profile->antialiasing = {false, Profile::Antialiasing::Method::Taa};
    profile->ambientOcclusion.enabled = false;
    profile->ambientOcclusion.sampleCount = Profile::AmbientOcclusion::SampleCount::High;
    profile->screenSpaceReflection = {true, Profile::ScreenSpaceReflection::Quality::High};
    profile->vignette.enabled = true;
    Start();
    EXPECT_EQ(menu->antiAliasing->GetValue(), 0) << "disabled, whatever its method";
    EXPECT_EQ(menu->ambientOcclusion->GetValue(), 0) << "disabled, whatever its sample count";
    EXPECT_EQ(menu->screenSpaceReflections->GetValue(), 2);
    EXPECT_EQ(menu->vignette->GetValue(), 1);
    // Bloom was left as a new profile has it, so this also shows that the on/off lists do not
    // simply all read 1.
    EXPECT_EQ(menu->bloom->GetValue(), 0);
}

TEST_F(SettingsMenuTest, WithoutTerrainsTheGroundListsAreNeitherAppliedNorStored)
{
    Start(false);
    // Removing the key after start-up makes the last check depend on the choice alone, whatever
    // the first run may have stored.
    PlayerPrefs::Current().DeleteKey("Grass");
    Choose(Id::Grass, 2);
    EXPECT_EQ(menu->grass->GetValue(), 2) << "the list itself still shows the choice";
    EXPECT_FALSE(PlayerPrefs::Current().HasKey("Grass"));
}

// The bad values and the first-run mark must be in the store before Start. Without the mark, the
// screen would count this as a first run and write its defaults over the values under test.
TEST_F(SettingsMenuTest, BadStoredValuesFallBackToTheirDefaultsWithOneLineEach)
{
    PlayerPrefs::Current().SetInt("FirstRun", SettingsMenu::FirstRunDone);
    // A well-formed number that the list does not offer, so it must be replaced by the default 60
    // both in the engine and in the store.
    PlayerPrefs::Current().SetString("FPS", "45");
    PlayerPrefs::Current().SetInt("Shadows", 3);  // a number where text belongs
    // Starting from Low means that the Medium found later comes from the fallback and not from a
    // setting that was already there.
    engine::QualitySettings::SetShadowResolution(engine::ShadowResolution::Low);
    Start();
    EXPECT_EQ(engine::Time::TargetFrameRate(), 60);
    EXPECT_EQ(Stored("FPS"), "60");
    EXPECT_EQ(engine::QualitySettings::GetShadowResolution(), engine::ShadowResolution::Medium);
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "Preference FPS \"45\" is not one of its values"), 1);
    // The quotes are empty because the integer 3 does not come back as text; the message shows
    // what the text lookup gave.
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "Preference Shadows \"\" is not one of its values"), 1);
}

TEST_F(SettingsMenuTest, TheLayoutsButtonsShowHideAndToggleObjects)
{
    SceneObject* target = SceneObject::Create("Target");
    SettingsMenu::SetFalse(target);
    EXPECT_FALSE(target->IsActiveSelf());
    SettingsMenu::ToggleObject(target);
    EXPECT_TRUE(target->IsActiveSelf());
    // This second toggle leaves the target inactive, which gives SetTrue a real change to make.
    SettingsMenu::ToggleObject(target);
    SettingsMenu::SetTrue(target);
    EXPECT_TRUE(target->IsActiveSelf());
}

}  // namespace
