/*
 * Drives the settings panel through its switches, quality presets, slider, language list and
 * closing buttons, and checks both what it shows and what lands in SaveData's SystemData. The
 * fixture registers the content, then StartGame builds the save manager and the canvas; Open
 * pushes the panel on the UIManager stack and returns it. Tests that cover a restart change
 * settings, call Restart and then StartGame, and check that the new run reads the stored values
 * back.
 */
#include "game/hud/UISettingPanel.h"
#include "content/ContentParts.h"
#include "content/hud/SettingsContent.h"
#include "content/ui/Layout.h"
#include "content/ui/UISprites.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Find.h"
#include "engine/core/SceneObject.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Screen.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/battle/GameManager.h"
#include "game/framework/audio/AudioManager.h"
#include "game/framework/save/SaveData.h"
#include "game/framework/save/SaveManager.h"
#include "game/framework/state/MediumManager.h"
#include "game/framework/ui/UIEventListener.h"
#include "game/framework/ui/UIManager.h"
#include "game/framework/ui/mTextAdd.h"
#include "game/hud/PictureQuality.h"
#include "game/hud/SettingItem.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

namespace {

using engine::SceneObject;
using game::SaveData;
using game::UIPanelType;
using game::UISettingPanel;

// The menu scene's parts the panel needs: the canvas with its stack, the sounds, the facade with its tables and
// switch sprites, and the save manager that writes the settings at quit.
class SettingPanelTest : public testing_support::EngineFixture
{
protected:
    // The content is registered once per test, ahead of StartGame; tests that restart call
    // StartGame again without registering.
    SettingPanelTest()
    {
        content::RegisterEffectClip();
        content::RegisterBgmClip();
        content::RegisterSettingPanel();
        StartGame();
    }

    void StartGame()
    {
        SceneObject::Create("SaveManager")->AddComponent<game::SaveManager>();
        content::BuildUICanvas();
        game::MediumManager::Instance()->SwitchSpriteList = content::SwitchSprites();
        RunFrames(1);
    }

    // One frame runs between the push and the lookup, so callers see the panel after its first
    // update. The cast is unchecked and relies on this panel type giving back that very class.
    UISettingPanel* Open()
    {
        game::UIManager::Instance()->PushPanel(UIPanelType::UISettingPanel);
        RunFrames(1);
        return static_cast<UISettingPanel*>(game::UIManager::Instance()->GetUI(UIPanelType::UISettingPanel));
    }

    // Raises the listener's click event directly, with no pointer or hit test involved, so nothing
    // lying over the element can stop it.
    static void Click(SceneObject* element) { game::UIEventListener::GET(element)->OnClick.Invoke(element); }
    static game::SystemData& Settings() { return SaveData::Instance().SystemData; }
    // The path is relative to the object and must lead to an element carrying a Text, since both
    // lookups are dereferenced directly.
    static std::string TextOf(const SceneObject* object, const char* path)
    {
        return object->GetTransform()->Find(path)->GetSceneObject()->GetComponent<engine::Text>()->text;
    }
    static engine::AudioSource* Music() { return game::AudioManager::Instance()->bgm.Get(); }
    // The list's size stands for the number of effects played, so tests compare it before and
    // after an action rather than with a fixed number.
    static std::size_t SoundsPlayed() { return game::AudioManager::Instance()->effects.size(); }
    // One flag per look in list order, true where its frame is active; {false, true, false} means
    // the middle preset is chosen.
    static std::vector<bool> ChosenLooks(const UISettingPanel& panel)
    {
        std::vector<bool> chosen;
        for (const auto& look : panel._pictureQualities)
            chosen.push_back(look->_frame->IsActiveSelf());
        return chosen;
    }
};

TEST_F(SettingPanelTest, ANewSaveShowsMusicOnMidSensitivityHalfAndEnglish)
{
    UISettingPanel* panel = Open();
    ASSERT_NE(panel, nullptr);
    const game::SettingItem& music = *panel->settingItem;
    EXPECT_EQ(music.text_Status->text, "ON");
    // The knob sits at -KnobX while a switch is on and at +KnobX while it is off.
    EXPECT_FLOAT_EQ(music.Image_Status->GetTransform()->GetLocalPosition().x, -game::SettingItem::KnobX);
    EXPECT_EQ(music.text_Content->text, "MUSIC:");
    EXPECT_EQ(ChosenLooks(*panel), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(panel->_pictureQualities[1]->_font->color, (engine::Color{1.0f, 0.922f, 0.016f, 1.0f}));
    EXPECT_EQ(panel->_pictureQualities[0]->_font->color, engine::Color::White());
    EXPECT_FLOAT_EQ(panel->SensitivitySlider->GetValue(), 0.5f);
    EXPECT_EQ(panel->Text_Sensitivity->text, "50%");
    // Dropdown values are positions in the list, not the stored language codes; English is at
    // position 2.
    EXPECT_EQ(panel->dropdown_Language->GetValue(), 2);
    EXPECT_EQ(TextOf(panel->GetSceneObject(), "Bg/Header/Text"), "SETTINGS");
}

TEST_F(SettingPanelTest, TheOtherRowsAreCopiesOfTheMusicRowUnderTheirParent)
{
    UISettingPanel* panel = Open();
    ASSERT_EQ(panel->SettingParent->GetChildCount(), 3);
    std::vector<game::SettingItem*> rows;
    for (int i = 0; i < 3; ++i)
        rows.push_back(panel->SettingParent->GetChild(i)->GetSceneObject()->GetComponent<game::SettingItem>());
    EXPECT_EQ(rows[0], panel->settingItem.Get());
    EXPECT_EQ(rows[1]->ID, 2);
    EXPECT_EQ(rows[1]->text_Content->text, "SOUND EFFECTS:");
    // A copy whose references still pointed into the music row would change that row's text, so
    // the parent is checked and not just the wording.
    EXPECT_EQ(rows[1]->text_Content->GetSceneObject()->GetTransform()->GetParent(), rows[1]->GetTransform())
        << "each row's references lead to its own parts";
    EXPECT_EQ(rows[2]->ID, 3);
    EXPECT_FALSE(rows[2]->GetSceneObject()->IsActiveSelf()) << "automatic shooting stays hidden";
    EXPECT_FALSE(Settings().IsAutomaticShooting);
}

TEST_F(SettingPanelTest, TheSoundSwitchSilencesEffectsAndLeavesTheMusicAlone)
{
    UISettingPanel* panel = Open();
    auto* sound = panel->SettingParent->GetChild(1)->GetSceneObject()->GetComponent<game::SettingItem>();
    Click(sound->btn_Click.Get());
    EXPECT_TRUE(Settings().MuteEffect);
    EXPECT_FALSE(Settings().MuteBgm);
    EXPECT_EQ(sound->text_Status->text, "OFF");
    EXPECT_EQ(panel->settingItem->text_Status->text, "ON");
    // Counted after the tap, so a sound from the tap itself cannot distort the comparison.
    const std::size_t sounds = SoundsPlayed();
    game::AudioManager::Instance()->PlaySound(game::AudioType::click);
    EXPECT_EQ(SoundsPlayed(), sounds) << "a muted effect is not played";
}

TEST_F(SettingPanelTest, ASecondTapWhileTheKnobMovesOnlyClicks)
{
    UISettingPanel* panel = Open();
    SceneObject* button = panel->settingItem->btn_Click.Get();
    Click(button);
    // Measured after the first tap, so the difference of one belongs to the second tap alone.
    const std::size_t sounds = SoundsPlayed();
    Click(button);
    EXPECT_EQ(SoundsPlayed(), sounds + 1) << "the second tap still clicks";
    EXPECT_TRUE(Settings().MuteBgm) << "and flips nothing";
    // Gives the knob time to reach its end; from then on a tap flips the switch again, as the last
    // check shows.
    RunFor(0.15f);
    EXPECT_FLOAT_EQ(panel->settingItem->Image_Status->GetTransform()->GetLocalPosition().x, game::SettingItem::KnobX);
    EXPECT_EQ(panel->settingItem->text_Status->text, "OFF");
    Click(button);
    EXPECT_FALSE(Settings().MuteBgm);
}

TEST_F(SettingPanelTest, MutingMusicRestartsTheMenuMusicSilentAndUnmutingAtFullVolume)
{
    UISettingPanel* panel = Open();
    SceneObject* button = panel->settingItem->btn_Click.Get();
    Click(button);
    ASSERT_NE(Music(), nullptr);
    // Muting sets the volume to 0 but keeps the source playing, so IsPlaying alone would not tell
    // muted from unmuted.
    EXPECT_TRUE(Music()->IsPlaying());
    EXPECT_FLOAT_EQ(Music()->GetVolume(), 0.0f);
    // Without this wait the second tap would fall while the knob still moves and would flip
    // nothing.
    RunFor(0.15f);
    Click(button);
    EXPECT_TRUE(Music()->IsPlaying());
    EXPECT_FLOAT_EQ(Music()->GetVolume(), 1.0f);
}

// One quality button: the handler to call, the preset number and engine quality level it stores,
// and the screen size expected at once and after a restart. The two sizes are kept apart because
// they can differ, as they do for Low.
struct PresetCase
{
    const char* name;
    void (UISettingPanel::*click)();
    int prictureMass, qualityLevel, width, height, widthAfterRestart, heightAfterRestart;
};

class PictureQualityPresets : public SettingPanelTest, public ::testing::WithParamInterface<PresetCase>
{};

TEST_P(PictureQualityPresets, ApplyAtOnceAndAgainAtTheNextStart)
{
    const PresetCase& preset = GetParam();
    // A fixed full size makes the expected numbers computable, as each preset's size is a share of
    // 1920 x 1080.
    Settings().Width = 1920;
    Settings().Height = 1080;
    UISettingPanel* panel = Open();
    (panel->*preset.click)();
    EXPECT_EQ(Settings().PrictureMass, preset.prictureMass);
    EXPECT_EQ(Settings().IntPricture, preset.qualityLevel);
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), preset.qualityLevel);
    EXPECT_EQ(engine::Screen::GetWidth(), preset.width);
    EXPECT_EQ(engine::Screen::GetHeight(), preset.height);
    EXPECT_TRUE(engine::Screen::IsFullScreen());
    std::vector<bool> chosen(3, false);
    // The preset number doubles as the position of the chosen look, so it must stay within 0 to 2.
    chosen[std::size_t(preset.prictureMass)] = true;
    EXPECT_EQ(ChosenLooks(*panel), chosen);

    Restart();
    StartGame();
    // Called for its effect alone: the returned manager is not used, and the stored preset is
    // expected to be in force once it exists.
    game::GameManager::Instance();
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), preset.qualityLevel);
    EXPECT_EQ(engine::Screen::GetWidth(), preset.widthAfterRestart);
    EXPECT_EQ(engine::Screen::GetHeight(), preset.heightAfterRestart);
    EXPECT_EQ(ChosenLooks(*Open()), chosen);
}

// Low gives 75% of 1920 x 1080 on the click (1440 x 810) but 80% at the next start (1536 x 864).
// Mid gives 90% both times (1728 x 972), and New the full size.
INSTANTIATE_TEST_SUITE_P(
    Settings, PictureQualityPresets,
    ::testing::Values(PresetCase{"Low", &UISettingPanel::LOWQualityClick, 0, 1, 1440, 810, 1536, 864},
                      PresetCase{"Mid", &UISettingPanel::MIDQualityClick, 1, 4, 1728, 972, 1728, 972},
                      PresetCase{"New", &UISettingPanel::NEWQualityClick, 2, 6, 1920, 1080, 1920, 1080}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingPanelTest, SensitivityShowsAWholePercentAndIsStored)
{
    UISettingPanel* panel = Open();
    // 45.6 percent is rounded to 46, where cutting off would show 45; the stored value keeps its
    // fraction.
    panel->SensitivitySlider->SetValue(0.456f);
    EXPECT_EQ(panel->Text_Sensitivity->text, "46%");
    EXPECT_FLOAT_EQ(Settings().SensitivityValue, 0.456f);
}

TEST_F(SettingPanelTest, ALanguageChoiceRetextsEveryShownTextAndTheRestWhenShown)
{
    SceneObject* other =
        content::AddTextChild(*SceneObject::Find("UICanvas/StackPanel"), "OtherPanel", {}, {}, 20)->GetSceneObject();
    other->AddComponent<game::mTextAdd>()->m_key = "1157";
    SceneObject* hidden = content::AddTextChild(*other, "Hidden", {}, {}, 20)->GetSceneObject();
    hidden->AddComponent<game::mTextAdd>()->m_key = "1016";
    // Inactive before the language changes, so its new text is checked only once it is shown
    // again.
    hidden->SetActive(false);
    UISettingPanel* panel = Open();

    // List position 0 stores language code 1, so positions and codes must not be mixed up.
    panel->dropdown_Language->SetValue(0);
    EXPECT_EQ(Settings().Language, 1);
    EXPECT_EQ(TextOf(panel->GetSceneObject(), "Bg/Header/Text"), "الإعدادات");
    EXPECT_EQ(panel->settingItem->text_Content->text, "الموسيقى:");
    EXPECT_EQ(other->GetComponent<engine::Text>()->text, "لا تملك مالًا كافيًا");
    hidden->SetActive(true);
    EXPECT_EQ(hidden->GetComponent<engine::Text>()->text, "استلام");

    // Goes past the dropdown with a position that has no entry; position 7 is still valid, as the
    // restart test uses it.
    panel->LanguageChanged(8);
    EXPECT_EQ(Settings().Language, 1) << "an entry outside the list changes nothing";
}

TEST_F(SettingPanelTest, AStoredLanguageOutsideTheListShowsEnglish)
{
    Settings().Language = 99;
    UISettingPanel* panel = Open();
    EXPECT_EQ(panel->dropdown_Language->GetValue(), 2);
    EXPECT_TRUE(log.HasInfo("Language code 99 has no entry in the list; English is shown."));
}

TEST_F(SettingPanelTest, EveryClosingButtonPopsThePanelWithAClick)
{
    UISettingPanel* panel = Open();
    for (SceneObject* button : {panel->btn_Back.Get(), panel->btn_Close.Get(), panel->btn_Save.Get()}) {
        // Each click empties the stack, so the panel is opened again for the next button. The
        // check that follows also shows that reopening gives back the same panel object, whose
        // buttons the loop has already collected.
        if (game::UIManager::Instance()->StackDepth() == 0) Open();
        ASSERT_EQ(game::UIManager::Instance()->GetPeek(), panel);
        const std::size_t sounds = SoundsPlayed();
        Click(button);
        EXPECT_EQ(game::UIManager::Instance()->StackDepth(), 0u) << button->GetName();
        EXPECT_EQ(SoundsPlayed(), sounds + 1);
        // Closing hides the panel by its alpha and by moving it to DontShowPos; the object stays
        // in place to be read and reopened.
        EXPECT_FLOAT_EQ(panel->canvasGroup->alpha, 0.0f);
        EXPECT_EQ(panel->GetTransform()->GetLocalPosition(), panel->DontShowPos);
    }
}

TEST_F(SettingPanelTest, EverySettingSurvivesARestart)
{
    UISettingPanel* panel = Open();
    Click(panel->settingItem->btn_Click.Get());
    // No wait is needed after the first tap: a moving knob holds back only its own row, so this
    // switch flips at once.
    Click(panel->SettingParent->GetChild(1)->GetSceneObject()->GetComponent<game::SettingItem>()->btn_Click.Get());
    panel->SensitivitySlider->SetValue(0.8f);
    // Position 7 stores code 30, Russian, which is why the texts below are expected in that
    // language.
    panel->dropdown_Language->SetValue(7);
    panel->LOWQualityClick();

    Restart();
    StartGame();
    // Taken after the restart, so that it refers to the settings the new run has read.
    const game::SystemData& settings = Settings();
    EXPECT_TRUE(settings.MuteBgm);
    EXPECT_TRUE(settings.MuteEffect);
    EXPECT_FLOAT_EQ(settings.SensitivityValue, 0.8f);
    EXPECT_EQ(settings.Language, 30);
    EXPECT_EQ(settings.PrictureMass, 0);
    // The earlier pointer belongs to the run that ended, so the panel has to be fetched anew.
    panel = Open();
    EXPECT_EQ(panel->settingItem->text_Status->text, "ВЫКЛ");  // the switch reads in Russian too
    EXPECT_EQ(panel->Text_Sensitivity->text, "80%");
    EXPECT_EQ(panel->dropdown_Language->GetValue(), 7);
    EXPECT_EQ(panel->settingItem->text_Content->text, "МУЗЫКА:");
    // Compares addresses: the text must use the very font object GetFont hands out for that name.
    EXPECT_EQ(panel->settingItem->text_Content->font, &engine::Text::GetFont("Arial.ttf"));
}

TEST_F(SettingPanelTest, ABadStoredSettingIsPutBackToItsDefaultAtTheNextStart)
{
    // Preset numbers run from 0 to 2, so 5 names none, and a sensitivity of 7.0 would read as
    // 700%.
    Settings().SensitivityValue = 7.0f;
    Settings().PrictureMass = 5;
    Restart();
    StartGame();
    game::GameManager::Instance();
    EXPECT_FLOAT_EQ(Settings().SensitivityValue, 0.5f);
    EXPECT_EQ(Settings().PrictureMass, 1);
    // Level 4 goes with preset 1, which shows that the repaired number was applied and not just
    // stored.
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 4);
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "is out of range"), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "is not a preset"), 1);
}

}  // namespace
