#pragma once
#include "engine/core/Ref.h"
#include "game/framework/ui/UIBase.h"

#include <vector>

namespace engine {
class CanvasGroup;
class Dropdown;
class SceneObject;
class Slider;
class Text;
class Transform;
}  // namespace engine

namespace game {

class PictureQuality;
class SaveData;
class SettingItem;

// The player's settings: music and sound switches, three picture-quality presets, the look sensitivity and the
// language. Every change goes into the save's settings at once and takes effect at once.
class UISettingPanel final : public UIBase
{
public:
    engine::Ref<engine::CanvasGroup> canvasGroup;  // the panel's own when not set
    engine::Ref<SettingItem> settingItem;          // the music row; the other rows are copies of it
    engine::Ref<engine::Transform> SettingParent;
    engine::Ref<engine::Slider> SensitivitySlider;
    engine::Ref<engine::Text> Text_Sensitivity;
    engine::Ref<engine::SceneObject> btn_Close;
    engine::Ref<engine::SceneObject> btn_Back;
    engine::Ref<engine::SceneObject> btn_Save;
    engine::Ref<engine::Transform> _pictureQuality;  // its children carry the looks of LOW, MID and NEW
    engine::Ref<engine::SceneObject> btn_LOW;
    engine::Ref<engine::SceneObject> btn_MID;
    engine::Ref<engine::SceneObject> btn_NEW;
    engine::Ref<engine::Dropdown> dropdown_Language;
    std::vector<engine::Ref<PictureQuality>> _pictureQualities;
    SaveData* save = nullptr;

    void OnEnter() override;
    void OnPause() override;
    void OnResume() override;
    void OnExit() override;
    void ClosePanel() override;

    void Quality();
    void AddItem();
    void SetSensitivity(float value);
    void LOWQualityClick();
    void MIDQualityClick();
    void NEWQualityClick();
    // Entry 0..7 of the language list; any other value changes nothing.
    void LanguageChanged(int value);

protected:
    void Start() override;

private:
    void BindButtons();
    void ChoosePicturePreset(int prictureMass);
    void ShowStoredLanguage();
    static void RefreshTexts();
    void OnButton(engine::SceneObject* button);
};

}  // namespace game
