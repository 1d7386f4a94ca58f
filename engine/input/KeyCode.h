#pragma once
#include <cstddef>
#include <optional>
#include <string_view>

namespace engine {

/// Every key, mouse button and gamepad button the input layer knows. The values are dense (they index state
/// tables), not any platform's codes; names in mapping tables are the member names ("LeftArrow", "Mouse0").
// clang-format off
enum class KeyCode
{
    None,
    // Letters.
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    // The digit row.
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    // The numeric keypad.
    Keypad0, Keypad1, Keypad2, Keypad3, Keypad4, Keypad5, Keypad6, Keypad7, Keypad8, Keypad9,
    KeypadPeriod, KeypadDivide, KeypadMultiply, KeypadMinus, KeypadPlus, KeypadEnter, KeypadEquals,
    // Editing and control keys.
    Backspace, Tab, Return, Escape, Space, Delete, Insert, Home, End, PageUp, PageDown, Pause, Print,
    UpArrow, DownArrow, RightArrow, LeftArrow,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    // Punctuation.
    Minus, Equals, LeftBracket, RightBracket, Backslash, Semicolon, Quote, BackQuote, Comma, Period, Slash,
    // Modifiers and locks.
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt, LeftCommand, RightCommand, Menu,
    CapsLock, Numlock, ScrollLock,
    // Mouse buttons: 0 left, 1 right, 2 middle, then the side buttons.
    Mouse0, Mouse1, Mouse2, Mouse3, Mouse4,
    // Gamepad buttons in the usual numbering: 0 A, 1 B, 2 X, 3 Y, 4 left shoulder, 5 right shoulder, 6 back,
    // 7 start, 8 left stick, 9 right stick, 10 guide, 11..14 the pad's up, down, left, right.
    JoystickButton0, JoystickButton1, JoystickButton2, JoystickButton3, JoystickButton4, JoystickButton5,
    JoystickButton6, JoystickButton7, JoystickButton8, JoystickButton9, JoystickButton10, JoystickButton11,
    JoystickButton12, JoystickButton13, JoystickButton14,
    Count
};
// clang-format on

inline constexpr std::size_t KeyCodeCount = static_cast<std::size_t>(KeyCode::Count);

constexpr std::size_t ToIndex(KeyCode key) { return static_cast<std::size_t>(key); }

/// The member name ("LeftArrow"); "None" for None and for out-of-range values.
std::string_view KeyCodeName(KeyCode key);
/// The key of a member name, ignoring case; none for an unknown name.
std::optional<KeyCode> KeyCodeFromName(std::string_view name);

/// True for Mouse0..Mouse4.
constexpr bool IsMouseButton(KeyCode key) { return key >= KeyCode::Mouse0 && key <= KeyCode::Mouse4; }

}  // namespace engine
