/*
 * Offers the current engine's input through static functions that forward to InputSystem and keep
 * no state. Mouse buttons are translated to key codes first, so they go through the same queries
 * as keyboard keys.
 */
#include "engine/input/Input.h"

#include "engine/input/InputSystem.h"

#include <stdexcept>
#include <string>

namespace engine {
namespace {

// Relies on the five mouse key codes from Mouse0 being consecutive; button 2 becomes the second
// code after Mouse0. Other numbers become None, so they cannot land on a neighbouring key.
KeyCode MouseKey(int button)
{
    return button >= 0 && button <= 4 ? static_cast<KeyCode>(ToIndex(KeyCode::Mouse0) + std::size_t(button))
                                      : KeyCode::None;
}

}  // namespace

float Input::GetAxis(std::string_view name) { return InputSystem::Get().GetAxis(name); }

float Input::GetAxisRaw(std::string_view name) { return InputSystem::Get().GetAxisRaw(name); }

bool Input::GetButton(std::string_view name) { return InputSystem::Get().GetButton(name); }

bool Input::GetButtonDown(std::string_view name) { return InputSystem::Get().GetButtonDown(name); }

bool Input::GetButtonUp(std::string_view name) { return InputSystem::Get().GetButtonUp(name); }

bool Input::GetKey(KeyCode key) { return InputSystem::Get().GetKey(key); }

bool Input::GetKeyDown(KeyCode key) { return InputSystem::Get().GetKeyDown(key); }

bool Input::GetKeyUp(KeyCode key) { return InputSystem::Get().GetKeyUp(key); }

bool Input::GetMouseButton(int button) { return InputSystem::Get().GetKey(MouseKey(button)); }

bool Input::GetMouseButtonDown(int button) { return InputSystem::Get().GetKeyDown(MouseKey(button)); }

bool Input::GetMouseButtonUp(int button) { return InputSystem::Get().GetKeyUp(MouseKey(button)); }

bool Input::AnyKey() { return InputSystem::Get().AnyKey(); }

bool Input::AnyKeyDown() { return InputSystem::Get().AnyKeyDown(); }

Vector3 Input::MousePosition() { return InputSystem::Get().GetMousePosition(); }

Vector2 Input::MouseScrollDelta() { return InputSystem::Get().GetMouseScrollDelta(); }

int Input::TouchCount() { return int(InputSystem::Get().GetTouches().size()); }

Touch Input::GetTouch(int index)
{
    const std::span<const Touch> touches = InputSystem::Get().GetTouches();
    // The sign is tested before the cast, and the message names both the index and the count.
    if (index < 0 || std::size_t(index) >= touches.size())
        throw std::out_of_range("Input::GetTouch(" + std::to_string(index) + ") with " +
                                std::to_string(touches.size()) + " touches; check TouchCount() first.");
    // Returns a copy, which the caller may keep beyond this frame.
    return touches[std::size_t(index)];
}

// The span owns nothing, so copy the touches that must outlive the frame.
std::span<const Touch> Input::GetTouches() { return InputSystem::Get().GetTouches(); }

}  // namespace engine
