/*
 * Runs one row of the settings panel, chosen by ID. Init binds the button and shows the saved
 * state; a click reaches SetPropValue, which flips the saved flag, and SetStatus redraws the row.
 * The flags are mutes, so true means off. isChange refuses further changes until the knob has
 * arrived.
 */
#include "game/hud/SettingItem.h"

#include "engine/core/SceneObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/framework/audio/AudioManager.h"
#include "game/framework/core/CallBack.h"
#include "game/framework/save/SaveData.h"
#include "game/framework/state/MediumManager.h"
#include "game/framework/ui/UIEventListener.h"
#include "game/framework/ui/mTextAdd.h"

namespace game {
namespace {
constexpr int MusicRow = 1;
constexpr int SoundRow = 2;
constexpr int AutoShootRow = 3;
}  // namespace

void SettingItem::Init(int id)
{
    ID = id;
    // Must be set before SetPropValue, which reads the settings through it.
    save = &SaveData::Instance();
    // Bound here, not on waking: the panel's other rows are copies of this one made before their Init.
    if (btn_Click)
        UIEventListener::GET(btn_Click.Get())->OnClick +=
            CallBack<engine::SceneObject*>(this, &SettingItem::OnSwitchClicked);
    SetPropValue(false);
    if (!text_Content) return;
    if (auto* label = text_Content->GetSceneObject()->GetComponent<mTextAdd>()) label->SetValue(SetText(), "");
}

void SettingItem::OnSwitchClicked(engine::SceneObject* /*button*/) { SetPropValue(true); }

void SettingItem::SetPropValue(bool NeedChange)
{
    // Played before the test below, so a click during the slide is heard but changes nothing.
    AudioManager::Instance()->PlaySound(AudioType::click);
    if (isChange) return;
    SystemData& settings = save->SystemData;
    switch (ID) {
    case AutoShootRow:
        // This row is hidden instead of being given a state.
        GetSceneObject()->SetActive(false);
        return;
    case SoundRow:
        if (NeedChange) settings.MuteEffect = !settings.MuteEffect;
        SetStatus(NeedChange, settings.MuteEffect);
        return;
    case MusicRow:
        if (NeedChange) settings.MuteBgm = !settings.MuteBgm;
        SetStatus(NeedChange, settings.MuteBgm);
        AudioManager::Instance()->ChangeBgm(AudioType::mainbgm);  // silent while muted
        return;
    default:
        return;
    }
}

// Returns the key of the row's label, not its text; an unknown ID gives an empty key.
std::string SettingItem::SetText() const
{
    switch (ID) {
    case MusicRow:
        return "1023";
    case SoundRow:
        return "1024";
    case AutoShootRow:
        return "1357";
    default:
        return "";
    }
}

void SettingItem::SetStatus(bool NeedChange, bool isTrue)
{
    isChange = true;
    const auto& sprites = MediumManager::Instance()->SwitchSpriteList;
    // Sprite 0 is the look for on, sprite 1 for muted.
    const std::size_t look = isTrue ? 1 : 0;
    if (Image_Status && look < sprites.size()) Image_Status->sprite = sprites[look];
    if (text_Status)
        text_Status->text = isTrue ? MediumManager::Instance()->LocalTextOr("1356", "OFF")
                                   : MediumManager::Instance()->LocalTextOr("1355", "ON");
    if (!Image_Status) {
        // Without a knob there is no tween to clear the flag, and the row would refuse every later
        // change.
        isChange = false;
        return;
    }
    // Muted puts the knob at KnobX, on at -KnobX. Init passes NeedChange as false, so the duration
    // is 0 and the knob is placed without a slide.
    const float target = isTrue ? KnobX : -KnobX;
    engine::TweenLocalPositionX(Image_Status->GetTransform(), target, NeedChange ? KnobSeconds : 0.0f)
        .OnComplete([this] { isChange = false; });
}

}  // namespace game
