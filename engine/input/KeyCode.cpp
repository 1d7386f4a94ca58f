/*
 * Turns key codes into their member names and back through one constant table. The table's
 * position is the enum's value, so one direction is a bounds-checked lookup and the other a linear
 * scan whose index is cast back to a key. A new enum member therefore needs its name at the same
 * position in the table.
 */
#include "engine/input/KeyCode.h"

#include <array>
#include <cctype>

namespace engine {
namespace {

// In the enum's order; the static_assert below catches a member added to one list only.
// clang-format off
constexpr std::array<std::string_view, KeyCodeCount> Names = {
    "None",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S", "T", "U", "V",
    "W", "X", "Y", "Z",
    "Alpha0", "Alpha1", "Alpha2", "Alpha3", "Alpha4", "Alpha5", "Alpha6", "Alpha7", "Alpha8", "Alpha9",
    "Keypad0", "Keypad1", "Keypad2", "Keypad3", "Keypad4", "Keypad5", "Keypad6", "Keypad7", "Keypad8", "Keypad9",
    "KeypadPeriod", "KeypadDivide", "KeypadMultiply", "KeypadMinus", "KeypadPlus", "KeypadEnter", "KeypadEquals",
    "Backspace", "Tab", "Return", "Escape", "Space", "Delete", "Insert", "Home", "End", "PageUp", "PageDown", "Pause",
    "Print",
    "UpArrow", "DownArrow", "RightArrow", "LeftArrow",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
    "Minus", "Equals", "LeftBracket", "RightBracket", "Backslash", "Semicolon", "Quote", "BackQuote", "Comma",
    "Period", "Slash",
    "LeftShift", "RightShift", "LeftControl", "RightControl", "LeftAlt", "RightAlt", "LeftCommand", "RightCommand",
    "Menu", "CapsLock", "Numlock", "ScrollLock",
    "Mouse0", "Mouse1", "Mouse2", "Mouse3", "Mouse4",
    "JoystickButton0", "JoystickButton1", "JoystickButton2", "JoystickButton3", "JoystickButton4",
    "JoystickButton5", "JoystickButton6", "JoystickButton7", "JoystickButton8", "JoystickButton9",
    "JoystickButton10", "JoystickButton11", "JoystickButton12", "JoystickButton13", "JoystickButton14",
};
// clang-format on
static_assert(Names.back() == "JoystickButton14" && Names[ToIndex(KeyCode::Space)] == "Space" &&
                  Names[ToIndex(KeyCode::Mouse0)] == "Mouse0" && Names[ToIndex(KeyCode::LeftShift)] == "LeftShift",
              "KeyCode names out of step with the enum");

bool EqualsIgnoringCase(std::string_view a, std::string_view b)
{
    // Unequal lengths end here, which keeps b[i] in range in the loop below.
    if (a.size() != b.size()) return false;
    // std::tolower needs a value that fits unsigned char, so each char is cast first; a negative
    // char would be undefined behaviour.
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

}  // namespace

std::string_view KeyCodeName(KeyCode key)
{
    const std::size_t index = ToIndex(key);
    // The index is unsigned, so one comparison also catches a negative enum value; KeyCode::Count
    // itself gives "None".
    return index < KeyCodeCount ? Names[index] : Names[0];
}

std::optional<KeyCode> KeyCodeFromName(std::string_view name)
{
    // "space" matches the table's entry 58 and returns KeyCode::Space; "none" returns
    // KeyCode::None, which differs from the empty optional of an unknown name.
    for (std::size_t i = 0; i < KeyCodeCount; ++i)
        if (EqualsIgnoringCase(Names[i], name)) return static_cast<KeyCode>(i);
    return std::nullopt;
}

}  // namespace engine
