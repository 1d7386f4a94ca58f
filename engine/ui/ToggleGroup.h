#pragma once
#include "engine/core/Ref.h"
#include "engine/ui/UIBehaviour.h"

#include <vector>

namespace engine {

class Toggle;

/// Keeps at most one of its toggles on; with allowSwitchOff false, also at least one.
class ToggleGroup : public UIBehaviour
{
public:
    bool allowSwitchOff = false;

    ToggleGroup() = default;
    /// Toggles join the copy as they are enabled.
    ToggleGroup(const ToggleGroup& other) : UIBehaviour(other), allowSwitchOff(other.allowSwitchOff) {}

    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    /// Turns the other toggles off.
    void NotifyToggleOn(Toggle& toggle, bool sendCallback = true);
    void SetAllTogglesOff(bool sendCallback = true);
    /// Turns the first toggle on when none is and switching off is not allowed, and keeps one when several are.
    void EnsureValidState();

    void RegisterToggle(Toggle& toggle);
    void UnregisterToggle(Toggle& toggle);

protected:
    void Start() override;
    void OnEnable() override;

private:
    std::vector<Ref<Toggle>> toggles;
};

}  // namespace engine
