/*
 * Forwards each cursor call to the current engine's InputSystem, which holds the state, so nothing
 * is stored here.
 */
#include "engine/input/Cursor.h"

namespace engine {

CursorLockMode Cursor::GetLockState() { return InputSystem::Get().GetCursorLockState(); }

void Cursor::SetLockState(CursorLockMode mode) { InputSystem::Get().SetCursorLockState(mode); }

bool Cursor::IsVisible() { return InputSystem::Get().IsCursorVisible(); }

void Cursor::SetVisible(bool visible) { InputSystem::Get().SetCursorVisible(visible); }
void Cursor::SetCursor(std::shared_ptr<const Texture2D> image, Vector2 hotSpot)
{
    // Moving hands the caller's share of the image on.
    InputSystem::Get().SetCursorImage(std::move(image), hotSpot);
}

}  // namespace engine
