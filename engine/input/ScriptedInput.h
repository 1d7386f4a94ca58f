#pragma once
#include "engine/core/Vector2.h"
#include "engine/input/KeyCode.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class InputSystem;

/// Input driven by calls, for tests and the auto-player. What it does between frames (or during one) shows from
/// the next frame on, exactly as a device would; steps scheduled with At/AtFrame run at the start of their frame,
/// before the frame's input is shown, so they show in that frame. Keys pressed here are indistinguishable from the
/// keyboard's; buttons and axes by name are those of the on-screen controls.
class ScriptedInput
{
public:
    using Step = std::function<void(ScriptedInput&)>;

    explicit ScriptedInput(InputSystem& input) : input(input) {}
    ScriptedInput(const ScriptedInput&) = delete;
    ScriptedInput& operator=(const ScriptedInput&) = delete;

    // Keys. A second press of a held key does nothing; a tap is down in one frame and up in the next. Backspace,
    // Return and Escape also edit the focused input field, as the keyboard's do.
    void PressKey(KeyCode key);
    void ReleaseKey(KeyCode key);
    void TapKey(KeyCode key);
    /// Text typed into the focused input field (UTF-8).
    void TypeText(std::string_view utf8);

    // Named buttons ("Fire1").
    void PressButton(std::string_view name);
    void ReleaseButton(std::string_view name);
    void TapButton(std::string_view name);

    /// Holds a named axis at `value` until set again (0 lets go of it).
    void SetAxis(std::string_view name, float value);
    /// Adds motion to a named axis for the next frame only ("Mouse X" as a look drag would).
    void AddAxisDelta(std::string_view name, float delta);

    // The mouse and fingers, in screen pixels from the bottom-left corner.
    void MoveMouse(Vector2 position);
    void AddMouseMotion(Vector2 delta);
    void TouchDown(int id, Vector2 position);
    void TouchMove(int id, Vector2 position);
    void TouchUp(int id);

    // A timeline: unscaled seconds since the engine started, or a frame count.
    void At(float time, Step step);
    void AtFrame(int frame, Step step);
    /// PressKey at `from`, ReleaseKey `duration` seconds later.
    void HoldKey(KeyCode key, float from, float duration);
    void HoldButton(std::string name, float from, float duration);
    bool HasPendingSteps() const { return !steps.empty(); }

    /// Lets go of everything this source holds and drops the timeline.
    void Clear();

    /// Runs the steps that are due; the input system calls it at the frame's start.
    void RunDue(float time, int frame);

private:
    struct Scheduled
    {
        bool byFrame = false;
        double when = 0.0;
        Step step;
    };
    void Schedule(Scheduled scheduled);

    InputSystem& input;
    std::vector<KeyCode> heldKeys;
    std::vector<std::string> heldButtons;
    std::vector<std::string> heldAxes;
    std::vector<int> touches;
    std::vector<Scheduled> steps;  // in order of when, stable among equals
    std::vector<Scheduled> due;    // reused each frame
};

}  // namespace engine
