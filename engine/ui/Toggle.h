#pragma once
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Graphic;
class ToggleGroup;

/// An on/off control; a click flips it. In a group, turning one on turns the others off.
class Toggle : public Selectable, public IPointerClickHandler
{
public:
    enum class ToggleTransition
    {
        None,
        Fade
    };

    ToggleTransition toggleTransition = ToggleTransition::Fade;
    Ref<Graphic> graphic;  // the checkmark, shown while on
    UIEvent<bool> onValueChanged;

    bool GetIsOn() const { return isOn; }
    /// Invokes onValueChanged when the value changes.
    void SetIsOn(bool value) { Set(value, true); }
    void SetIsOnWithoutNotify(bool value) { Set(value, false); }
    ToggleGroup* GetGroup() const;
    /// Joins `newGroup` (leaving the old one); none leaves any group.
    void SetGroup(ToggleGroup* newGroup);

    void OnPointerClick(PointerEventData& eventData) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class ToggleGroup;
    void Set(bool value, bool sendCallback);
    void PlayEffect(bool instant);

    bool isOn = false;
    Ref<ToggleGroup> group;
};

}  // namespace engine
