#pragma once
#include "engine/input/KeyCode.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class AxisSource
{
    Keys,           // positive/negative keys, smoothed by sensitivity and gravity
    MouseMovement,  // the mouse's motion this frame (only while the cursor is locked), times sensitivity
    GamepadAxis     // a stick or trigger position with a dead zone, times sensitivity
};

enum class MouseAxis
{
    X,
    Y,
    ScrollWheel
};

/// Stick axes are -1..1 with up and right positive; triggers 0..1.
enum class GamepadAxis
{
    LeftX,
    LeftY,
    RightX,
    RightY,
    LeftTrigger,
    RightTrigger,
    Count
};

/// One row of the input map: a named axis (read by GetAxis) that is also a named button (read by GetButton,
/// through its positive keys). Several rows may share a name; a read then takes the strongest of them.
struct AxisMapping
{
    std::string name;
    AxisSource source = AxisSource::Keys;
    KeyCode negative = KeyCode::None;
    KeyCode positive = KeyCode::None;
    KeyCode altNegative = KeyCode::None;
    KeyCode altPositive = KeyCode::None;
    MouseAxis mouseAxis = MouseAxis::X;
    GamepadAxis gamepadAxis = GamepadAxis::LeftX;
    float gravity = 0.0f;      // units per second back toward 0 when no key is held
    float dead = 0.001f;       // smaller magnitudes read as 0
    float sensitivity = 1.0f;  // keys: units per second toward the target; analogue: a multiplier
    bool snap = false;         // keys: jump to 0 first when the opposite direction is pressed
    bool invert = false;
};

/// Parses the input map's JSON ({"axes": [{"name": "Horizontal", "source": "keys", "positive": "RightArrow",
/// ...}]}). A row that does not parse is skipped with an error line naming `origin` and the row; a file that
/// does not parse gives no rows and one error line.
std::vector<AxisMapping> ParseInputMap(std::string_view json, std::string_view origin);

/// The next smoothed value of a key axis: `target` is -1, 0 or 1 from the held keys, `delta` the frame's seconds.
float StepKeyAxis(float value, float target, const AxisMapping& mapping, float delta);
/// An analogue reading through the row's dead zone, sensitivity and inversion.
float ShapeAnalogue(float value, const AxisMapping& mapping);

}  // namespace engine
