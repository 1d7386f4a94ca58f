#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <string>

namespace engine {
class Image;
class SceneObject;
class Text;
}  // namespace engine

namespace game {

class SaveData;

// One on/off row of the settings panel: music (ID 1), sound effects (2) or automatic shooting (3, kept hidden).
// Its switch shows "ON" or "OFF" and slides its knob; while the knob moves, taps only click.
class SettingItem final : public engine::Behaviour
{
public:
    static constexpr float KnobX = 47.5f;  // the knob's local x when off (+) or on (-)
    static constexpr float KnobSeconds = 0.1f;

    engine::Ref<engine::Text> text_Content;  // the label; it carries an mTextAdd
    engine::Ref<engine::SceneObject> btn_Click;
    engine::Ref<engine::Image> Image_Status;  // the knob
    engine::Ref<engine::Text> text_Status;
    int ID = 0;
    SaveData* save = nullptr;
    bool isChange = false;  // the knob is moving

    void Init(int id);
    void SetPropValue(bool NeedChange);
    std::string SetText() const;
    // isTrue: the setting is muted.
    void SetStatus(bool NeedChange, bool isTrue);

private:
    void OnSwitchClicked(engine::SceneObject* button);
};

}  // namespace game
