#pragma once
#include "engine/input/InputSystem.h"

#include <memory>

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
    /// A picture for the cursor, its hot spot in pixels from the top left; none gives back the system's arrow.
    static void SetCursor(std::shared_ptr<const Texture2D> image, Vector2 hotSpot);
};

}  // namespace engine
