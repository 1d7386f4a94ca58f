/*
 * Connects the settings widgets to the save. The first entry fetches the save, checks its ranges
 * and builds the switch rows; each entry then puts the stored sensitivity on the slider. Start
 * attaches the listeners, collects the preset looks and selects the stored language. From then on
 * each widget's handler writes its value straight into the save's settings, so closing the panel
 * has nothing left to store.
 */
#include "game/hud/UISettingPanel.h"

#include "engine/core/Find.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Screen.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/framework/audio/AudioManager.h"
#include "game/framework/core/CallBack.h"
#include "game/framework/save/SaveData.h"
#include "game/framework/ui/UIEventListener.h"
#include "game/framework/ui/mTextAdd.h"
#include "game/hud/PictureQuality.h"
#include "game/hud/SettingItem.h"
#include "game/hud/SettingRules.h"

#include <string>

namespace game {

void UISettingPanel::OnEnter()
{
    UIBase::OnEnter();
    if (!canvasGroup) canvasGroup = GetSceneObject()->GetComponent<engine::CanvasGroup>();
    GetTransform()->SetLocalPosition(engine::Vector3::Zero());
    if (canvasGroup) {
        canvasGroup->alpha = 1.0f;
        canvasGroup->blocksRaycasts = true;
    }
    if (auto* rect = dynamic_cast<engine::RectTransform*>(GetTransform()))
        rect->SetAnchoredPosition(engine::Vector2{0.0f, 0.0f});
    // The null pointer doubles as the mark of a first entry, so the rows are created once. The
    // ranges are checked before any row or slider is set up from the settings.
    if (!save) {
        save = &SaveData::Instance();
        SettingRules::CheckRanges(save->SystemData);
        AddItem();
    }
    SetSensitivity(save->SystemData.SensitivityValue);
}

void UISettingPanel::OnPause() { UIBase::OnPause(); }

void UISettingPanel::OnResume() { UIBase::OnResume(); }

void UISettingPanel::OnExit()
{
    UIBase::OnExit();
    if (canvasGroup) canvasGroup->alpha = 0.0f;
    // The panel is hidden by being moved away and made transparent; OnEnter undoes both.
    GetTransform()->SetLocalPosition(DontShowPos);
}

void UISettingPanel::ClosePanel()
{
    UIBase::ClosePanel();
    AudioManager::Instance()->PlaySound(AudioType::click);
}

void UISettingPanel::Start()
{
    BindButtons();
    if (dropdown_Language) dropdown_Language->onValueChanged.AddListener([this](int value) { LanguageChanged(value); });
    if (SensitivitySlider)
        SensitivitySlider->onValueChanged.AddListener([this](float value) { SetSensitivity(value); });
    _pictureQualities.clear();
    // The order of the children matters: Quality compares a look's position in this list with the
    // stored preset number, so the looks must stand in the order LOW, MID, NEW.
    if (_pictureQuality)
        for (int i = 0; i < _pictureQuality->GetChildCount(); ++i)
            if (auto* look = _pictureQuality->GetChild(i)->GetSceneObject()->GetComponent<PictureQuality>())
                _pictureQualities.emplace_back(look);
    Quality();
    ShowStoredLanguage();
}

void UISettingPanel::BindButtons()
{
    // One handler serves all six buttons and tells them apart by the object clicked.
    for (const auto* button : {&btn_Back, &btn_Close, &btn_Save, &btn_LOW, &btn_MID, &btn_NEW})
        if (*button)
            UIEventListener::GET(button->Get())->OnClick +=
                CallBack<engine::SceneObject*>(this, &UISettingPanel::OnButton);
}

void UISettingPanel::OnButton(engine::SceneObject* button)
{
    if (button == btn_LOW.Get()) return LOWQualityClick();
    if (button == btn_MID.Get()) return MIDQualityClick();
    if (button == btn_NEW.Get()) return NEWQualityClick();
    // Back, Close and Save all end up here. Save needs no work of its own, since the changes are
    // already in the settings.
    ClosePanel();
}

void UISettingPanel::ShowStoredLanguage()
{
    // The save holds a language code, not a list position, so it has to be translated back to an
    // entry first. A code without an entry shows English in the list.
    if (!dropdown_Language) return;
    // Start may find the member still unset, in which case the code is read from the save
    // directly.
    const int code = save ? save->SystemData.Language : SaveData::Instance().SystemData.Language;
    const std::optional<int> entry = SettingRules::EntryOfLanguage(code);
    if (!entry)
        engine::Log::Info("Language code " + std::to_string(code) + " has no entry in the list; English is shown.");
    dropdown_Language->SetValue(entry.value_or(SettingRules::EnglishEntry));
}

void UISettingPanel::AddItem()
{
    if (!settingItem) return;
    // The copies are made before the original is initialised, so they start from the untouched
    // row. The original then becomes row 1.
    for (int id : {2, 3})
        if (SettingItem* copy = engine::Instantiate(settingItem.Get(), SettingParent.Get())) copy->Init(id);
    settingItem->Init(1);
}

void UISettingPanel::Quality()
{
    if (!save) return;
    // Exactly the look whose position equals the stored preset gets true; the others are told
    // false, which clears the previous choice.
    for (std::size_t i = 0; i < _pictureQualities.size(); ++i)
        if (_pictureQualities[i]) _pictureQualities[i]->Picture(int(i) == save->SystemData.PrictureMass);
}

// Serves both the slider's listener and the panel's entry. The label is read back from the slider,
// so 0.5 appears as 50%, while the save receives the value passed in. Without a slider nothing is
// stored.
void UISettingPanel::SetSensitivity(float value)
{
    if (!SensitivitySlider) return;
    SensitivitySlider->SetValue(value);
    if (Text_Sensitivity)
        Text_Sensitivity->text = engine::format::Fixed(SensitivitySlider->GetValue() * 100.0f, 0) + "%";
    SaveData::Instance().SystemData.SensitivityValue = value;
}

void UISettingPanel::LOWQualityClick() { ChoosePicturePreset(0); }

void UISettingPanel::MIDQualityClick() { ChoosePicturePreset(1); }

void UISettingPanel::NEWQualityClick() { ChoosePicturePreset(2); }

void UISettingPanel::ChoosePicturePreset(int prictureMass)
{
    // The number must be one that has a preset, as the result is used directly; the three click
    // handlers pass 0, 1 and 2.
    const SettingRules::PicturePreset preset = *SettingRules::PresetOf(prictureMass);
    SystemData& settings = SaveData::Instance().SystemData;
    settings.PrictureMass = preset.prictureMass;
    settings.IntPricture = preset.qualityLevel;
    // Comes after the new preset number is stored, because the looks are chosen from the save.
    Quality();
    engine::QualitySettings::SetQualityLevel(preset.qualityLevel, true);
    // The window's size is recorded here, while the preset's factor is applied to the resolution
    // separately below.
    settings.Width = engine::Screen::GetWindowWidth();
    settings.Height = engine::Screen::GetWindowHeight();
    engine::Screen::SetResolutionScale(preset.panelFactor, true);
}

void UISettingPanel::LanguageChanged(int value)
{
    const std::optional<int> code = SettingRules::LanguageCodeOf(value);
    if (!code) return;
    // The code is stored before the texts are refreshed, so that they are set again with the new
    // language already in the save.
    SaveData::Instance().SystemData.Language = *code;
    RefreshTexts();
}

void UISettingPanel::RefreshTexts()
{
    const std::vector<mTextAdd*> texts = engine::FindObjectsOfType<mTextAdd>();
    engine::Log::Info(std::to_string(texts.size()));
    for (mTextAdd* text : texts)
        text->SetValue();
}

}  // namespace game
