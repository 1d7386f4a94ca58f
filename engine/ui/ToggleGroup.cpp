/*
 * Holds a list of registered toggles and switches the rest off when one goes on. The work is
 * shared with Toggle::Set, which calls NotifyToggleOn and reads AnyTogglesOn and allowSwitchOff.
 * Start and OnEnable repair the state through EnsureValidState.
 */
#include "engine/ui/ToggleGroup.h"

#include "engine/ui/Toggle.h"

#include <algorithm>

namespace engine {

bool ToggleGroup::AnyTogglesOn() const
{
    return std::any_of(toggles.begin(), toggles.end(), [](const Ref<Toggle>& t) { return t && t->GetIsOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const
{
    std::vector<Toggle*> on;
    for (const Ref<Toggle>& each : toggles)
        if (Toggle* toggle = each.Get(); toggle && toggle->GetIsOn()) on.push_back(toggle);
    return on;
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool sendCallback)
{
    // Walks a copy, because a value callback may register or unregister toggles and so change the
    // list during the loop.
    for (const Ref<Toggle>& each : std::vector<Ref<Toggle>>(toggles)) {
        Toggle* other = each.Get();
        if (!other || other == &toggle) continue;
        if (sendCallback)
            other->SetIsOn(false);
        else
            other->SetIsOnWithoutNotify(false);
    }
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback)
{
    const bool oldAllow = allowSwitchOff;
    // Without this, Toggle::Set would turn the last toggle back on in a group that may not be
    // empty.
    allowSwitchOff = true;
    for (const Ref<Toggle>& each : std::vector<Ref<Toggle>>(toggles))
        if (Toggle* toggle = each.Get()) toggle->Set(false, sendCallback);
    allowSwitchOff = oldAllow;
}

void ToggleGroup::EnsureValidState()
{
    // Dropping dead references first makes sure front() below is a live toggle.
    std::erase_if(toggles, [](const Ref<Toggle>& t) { return !t; });
    if (!allowSwitchOff && !AnyTogglesOn() && !toggles.empty()) {
        toggles.front()->SetIsOn(true);
        NotifyToggleOn(*toggles.front());
    }
    const std::vector<Toggle*> on = ActiveToggles();
    // The first in registration order stays on and the rest go off without callbacks: with A, B
    // and C on, A remains.
    if (on.size() > 1)
        for (std::size_t i = 1; i < on.size(); ++i)
            on[i]->SetIsOnWithoutNotify(false);
}

void ToggleGroup::RegisterToggle(Toggle& toggle)
{
    // Registering twice is harmless: SetGroup and OnEnable may both add the same toggle.
    for (const Ref<Toggle>& each : toggles)
        if (each.Get() == &toggle) return;
    toggles.emplace_back(&toggle);
}

void ToggleGroup::UnregisterToggle(Toggle& toggle)
{
    std::erase_if(toggles, [&](const Ref<Toggle>& t) { return t.Get() == &toggle || !t; });
}

void ToggleGroup::Start() { EnsureValidState(); }

void ToggleGroup::OnEnable() { EnsureValidState(); }

}  // namespace engine
