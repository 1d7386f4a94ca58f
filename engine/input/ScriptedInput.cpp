/*
 * Plays input from code by forwarding calls to an InputSystem, either at once or from a timeline
 * of stored steps. It remembers the keys, buttons, axes and touches it has started, so that
 * repeated key and button presses are dropped and releases match presses. At and AtFrame put steps
 * into one sorted list; RunDue takes out those whose time or frame has come and calls them with
 * this object.
 */
#include "engine/input/ScriptedInput.h"

#include "engine/input/InputSystem.h"

#include <algorithm>

namespace engine {
namespace {

template <class List, class Value>
bool Contains(const List& list, const Value& value)
{
    return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace

void ScriptedInput::PressKey(KeyCode key)
{
    // The early return also keeps a repeated press from sending a second editing key.
    if (key == KeyCode::None || Contains(heldKeys, key)) return;
    heldKeys.push_back(key);
    input.PressKey(key);
    input.SendEditKey(key);
}

void ScriptedInput::ReleaseKey(KeyCode key)
{
    const auto found = std::find(heldKeys.begin(), heldKeys.end(), key);
    // A key this source doesn't hold is left alone, so presses and releases stay balanced when the
    // keyboard holds the same key.
    if (found == heldKeys.end()) return;
    heldKeys.erase(found);
    input.ReleaseKey(key);
}

void ScriptedInput::TapKey(KeyCode key)
{
    PressKey(key);
    ReleaseKey(key);
}

void ScriptedInput::TypeText(std::string_view utf8) { input.TypeText(utf8); }

void ScriptedInput::PressButton(std::string_view name)
{
    if (Contains(heldButtons, name)) return;
    heldButtons.emplace_back(name);
    input.PressButton(name);
}

void ScriptedInput::ReleaseButton(std::string_view name)
{
    const auto found = std::find(heldButtons.begin(), heldButtons.end(), name);
    if (found == heldButtons.end()) return;
    heldButtons.erase(found);
    input.ReleaseButton(name);
}

void ScriptedInput::TapButton(std::string_view name)
{
    PressButton(name);
    ReleaseButton(name);
}

void ScriptedInput::SetAxis(std::string_view name, float value)
{
    // The name stays listed even at value 0, until Clear withdraws the level; `this` is the owner
    // that keeps it apart from other contributors.
    if (!Contains(heldAxes, name)) heldAxes.emplace_back(name);
    input.SetAxisLevel(name, this, value);
}

void ScriptedInput::AddAxisDelta(std::string_view name, float delta) { input.AddAxisDelta(name, delta); }

void ScriptedInput::MoveMouse(Vector2 position) { input.SetMousePosition(position); }

void ScriptedInput::AddMouseMotion(Vector2 delta) { input.AddMouseMotion(delta); }

void ScriptedInput::TouchDown(int id, Vector2 position)
{
    if (!Contains(touches, id)) touches.push_back(id);
    input.TouchDown(TouchOrigin::Scripted, id, position);
}

void ScriptedInput::TouchMove(int id, Vector2 position) { input.TouchMove(TouchOrigin::Scripted, id, position); }

void ScriptedInput::TouchUp(int id)
{
    std::erase(touches, id);
    input.TouchUp(TouchOrigin::Scripted, id);
}

void ScriptedInput::At(float time, Step step) { Schedule({false, time, std::move(step)}); }

void ScriptedInput::AtFrame(int frame, Step step) { Schedule({true, double(frame), std::move(step)}); }

void ScriptedInput::HoldKey(KeyCode key, float from, float duration)
{
    At(from, [key](ScriptedInput& s) { s.PressKey(key); });
    At(from + duration, [key](ScriptedInput& s) { s.ReleaseKey(key); });
}

void ScriptedInput::HoldButton(std::string name, float from, float duration)
{
    // The step runs later, so it captures its own copy of the string.
    At(from, [name](ScriptedInput& s) { s.PressButton(name); });
    At(from + duration, [name](ScriptedInput& s) { s.ReleaseButton(name); });
}

void ScriptedInput::Clear()
{
    steps.clear();
    while (!heldKeys.empty())
        ReleaseKey(heldKeys.back());
    while (!heldButtons.empty())
        ReleaseButton(heldButtons.back());
    // Clearing a level leaves heldAxes untouched, so the list is emptied after the loop.
    for (const std::string& name : heldAxes)
        input.ClearAxisLevel(name, this);
    heldAxes.clear();
    // TouchUp erases the id from touches, which ends this loop.
    while (!touches.empty())
        TouchUp(touches.back());
}

void ScriptedInput::RunDue(float time, int frame)
{
    due.clear();
    const auto isDue = [time, frame](const Scheduled& s) { return s.byFrame ? frame >= s.when : time >= s.when; };
    // Due steps needn't be a prefix, since timed steps sort before frame steps. With steps at 1.0
    // s, 2.0 s and frame 10, RunDue(1.5, 10) moves the first and last to due and shifts the 2.0 s
    // step to the front, leaving kept at 1.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        if (isDue(steps[i])) {
            due.push_back(std::move(steps[i]));
        } else {
            if (kept != i) steps[kept] = std::move(steps[i]);
            ++kept;
        }
    }
    steps.resize(kept);
    // Steps run from due, so one that schedules another changes only the steps list; the new step
    // waits for the next RunDue even if its time has passed.
    for (Scheduled& scheduled : due)
        scheduled.step(*this);
}

void ScriptedInput::Schedule(Scheduled scheduled)
{
    // Sorted by kind, then time, keeping the call order among equals: two steps due in one frame run in order.
    const auto after = std::upper_bound(steps.begin(), steps.end(), scheduled, [](const Scheduled& a, const auto& b) {
        return a.byFrame != b.byFrame ? !a.byFrame : a.when < b.when;
    });
    steps.insert(after, std::move(scheduled));
}

}  // namespace engine
