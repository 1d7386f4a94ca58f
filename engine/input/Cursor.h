#pragma once
#include "engine/input/InputSystem.h"

namespace engine {

/// The mouse cursor of the current engine's window. Locking hides it, keeps it in the window and turns the
/// mouse's motion into the mouse axes ("Mouse X", "Mouse Y"); while locked the mouse is no UI pointer.
class Cursor
{
public:
    static CursorLockMode GetLockState();
    static void SetLockState(CursorLockMode mode);
    static bool IsVisible();
    static void SetVisible(bool visible);
};

}  // namespace engine
