#pragma once
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

#include <span>
#include <string_view>

namespace engine {

/// What the game reads: the current engine's input as of this frame's start. Axes and buttons are named by the
/// input map (assets/input/InputMap.json) and by the on-screen controls; "down" and "up" hold for one frame.
/// An unknown name reads as 0 or false, with one error line.
class Input
{
public:
    /// Smoothed by the map's sensitivity and gravity for keys; analogue sources and sticks as they are.
    static float GetAxis(std::string_view name);
    /// Keys as -1, 0 or 1 at once; analogue sources and sticks as GetAxis.
    static float GetAxisRaw(std::string_view name);
    static bool GetButton(std::string_view name);
    static bool GetButtonDown(std::string_view name);
    static bool GetButtonUp(std::string_view name);

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    /// 0 left, 1 right, 2 middle.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    /// Any key, mouse button or pad button held / pressed this frame.
    static bool AnyKey();
    static bool AnyKeyDown();

    /// Screen pixels from the bottom-left corner (z is 0); the screen's centre while the cursor is locked.
    static Vector3 MousePosition();
    static Vector2 MouseScrollDelta();

    static int TouchCount();
    /// Throws std::out_of_range for an index not below TouchCount().
    static Touch GetTouch(int index);
    static std::span<const Touch> GetTouches();
};

}  // namespace engine
