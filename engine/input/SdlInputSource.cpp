/*
 * Routes each SDL event from Handle to a helper, which translates it and calls the InputSystem.
 * Positioned events go through EnsureGeometry before they are converted to pixels, so the window
 * and pixel sizes have to be current first. Keyboard and mouse buttons share one set of held keys,
 * while each pad keeps its own held keys and axis values. Those records let repeated presses and
 * stray releases be dropped, and let ReleaseAll and pad removal undo what is still down. The Apply
 * methods work the other way, carrying cursor and text-input state to SDL.
 */
#include "engine/input/SdlInputSource.h"

#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Texture.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <string_view>

namespace engine {
namespace {

// Maps the positive end of SDL's 16-bit axis range to exactly 1.
constexpr float AxisScale = 1.0f / 32767.0f;

// An axis without a counterpart gives none, and HandlePadAxis then drops the event before any pad
// entry is made.
std::optional<GamepadAxis> PadAxisFromSdl(int axis)
{
    switch (axis) {
    case SDL_CONTROLLER_AXIS_LEFTX:
        return GamepadAxis::LeftX;
    case SDL_CONTROLLER_AXIS_LEFTY:
        return GamepadAxis::LeftY;
    case SDL_CONTROLLER_AXIS_RIGHTX:
        return GamepadAxis::RightX;
    case SDL_CONTROLLER_AXIS_RIGHTY:
        return GamepadAxis::RightY;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
        return GamepadAxis::LeftTrigger;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
        return GamepadAxis::RightTrigger;
    default:
        return std::nullopt;
    }
}

// SDL's stick y grows downward; ours grows upward like the rest of the game's axes.
float PadAxisValue(GamepadAxis axis, std::int16_t raw)
{
    // The negative range is one step longer: -32768 scales to about -1.00003, so the clamp brings
    // it back to -1.
    const float value = std::clamp(float(raw) * AxisScale, -1.0f, 1.0f);
    // Only the stick y axes change sign: a raw LeftY of 32767 (stick pulled down) becomes -1,
    // while a fully pressed trigger stays at 1.
    return axis == GamepadAxis::LeftY || axis == GamepadAxis::RightY ? -value : value;
}

}  // namespace

// Letters, digits, keypad digits and function keys are mapped by offset, which works only while
// KeyCode lists each of these runs without gaps and in SDL's order. Inserting a value inside a run
// would shift the keys after it.
std::optional<KeyCode> KeyFromSdl(std::int32_t sdlKey)
{
    // For example, SDLK_c is 2 past SDLK_a, so it gives the key two places after KeyCode::A.
    if (sdlKey >= SDLK_a && sdlKey <= SDLK_z)
        return static_cast<KeyCode>(ToIndex(KeyCode::A) + std::size_t(sdlKey - SDLK_a));
    if (sdlKey >= SDLK_0 && sdlKey <= SDLK_9)
        return static_cast<KeyCode>(ToIndex(KeyCode::Alpha0) + std::size_t(sdlKey - SDLK_0));
    // The run starts at 1 because SDL places keypad 0 after keypad 9; the switch below handles
    // that one.
    if (sdlKey >= SDLK_KP_1 && sdlKey <= SDLK_KP_9)
        return static_cast<KeyCode>(ToIndex(KeyCode::Keypad1) + std::size_t(sdlKey - SDLK_KP_1));
    // SDL's codes for F13 and up are not part of this run, so those keys end in the default case
    // and give none.
    if (sdlKey >= SDLK_F1 && sdlKey <= SDLK_F12)
        return static_cast<KeyCode>(ToIndex(KeyCode::F1) + std::size_t(sdlKey - SDLK_F1));
    switch (sdlKey) {
    case SDLK_KP_0:
        return KeyCode::Keypad0;
    case SDLK_KP_PERIOD:
        return KeyCode::KeypadPeriod;
    case SDLK_KP_DIVIDE:
        return KeyCode::KeypadDivide;
    case SDLK_KP_MULTIPLY:
        return KeyCode::KeypadMultiply;
    case SDLK_KP_MINUS:
        return KeyCode::KeypadMinus;
    case SDLK_KP_PLUS:
        return KeyCode::KeypadPlus;
    case SDLK_KP_ENTER:
        return KeyCode::KeypadEnter;
    case SDLK_KP_EQUALS:
        return KeyCode::KeypadEquals;
    case SDLK_BACKSPACE:
        return KeyCode::Backspace;
    case SDLK_TAB:
        return KeyCode::Tab;
    case SDLK_RETURN:
        return KeyCode::Return;
    case SDLK_ESCAPE:
        return KeyCode::Escape;
    case SDLK_SPACE:
        return KeyCode::Space;
    case SDLK_DELETE:
        return KeyCode::Delete;
    case SDLK_INSERT:
        return KeyCode::Insert;
    case SDLK_HOME:
        return KeyCode::Home;
    case SDLK_END:
        return KeyCode::End;
    case SDLK_PAGEUP:
        return KeyCode::PageUp;
    case SDLK_PAGEDOWN:
        return KeyCode::PageDown;
    case SDLK_PAUSE:
        return KeyCode::Pause;
    case SDLK_PRINTSCREEN:
        return KeyCode::Print;
    case SDLK_UP:
        return KeyCode::UpArrow;
    case SDLK_DOWN:
        return KeyCode::DownArrow;
    case SDLK_RIGHT:
        return KeyCode::RightArrow;
    case SDLK_LEFT:
        return KeyCode::LeftArrow;
    case SDLK_MINUS:
        return KeyCode::Minus;
    case SDLK_EQUALS:
        return KeyCode::Equals;
    case SDLK_LEFTBRACKET:
        return KeyCode::LeftBracket;
    case SDLK_RIGHTBRACKET:
        return KeyCode::RightBracket;
    case SDLK_BACKSLASH:
        return KeyCode::Backslash;
    case SDLK_SEMICOLON:
        return KeyCode::Semicolon;
    case SDLK_QUOTE:
        return KeyCode::Quote;
    case SDLK_BACKQUOTE:
        return KeyCode::BackQuote;
    case SDLK_COMMA:
        return KeyCode::Comma;
    case SDLK_PERIOD:
        return KeyCode::Period;
    case SDLK_SLASH:
        return KeyCode::Slash;
    case SDLK_LSHIFT:
        return KeyCode::LeftShift;
    case SDLK_RSHIFT:
        return KeyCode::RightShift;
    case SDLK_LCTRL:
        return KeyCode::LeftControl;
    case SDLK_RCTRL:
        return KeyCode::RightControl;
    case SDLK_LALT:
        return KeyCode::LeftAlt;
    case SDLK_RALT:
        return KeyCode::RightAlt;
    case SDLK_LGUI:
        return KeyCode::LeftCommand;
    case SDLK_RGUI:
        return KeyCode::RightCommand;
    case SDLK_MENU:
    case SDLK_APPLICATION:
        return KeyCode::Menu;
    case SDLK_CAPSLOCK:
        return KeyCode::CapsLock;
    case SDLK_NUMLOCKCLEAR:
        return KeyCode::Numlock;
    case SDLK_SCROLLLOCK:
        return KeyCode::ScrollLock;
    default:
        return std::nullopt;
    }
}

// SDL numbers the middle button before the right one, but Mouse1 is right and Mouse2 is middle, so
// the two cannot be converted by subtracting 1.
std::optional<KeyCode> KeyFromSdlMouseButton(int button)
{
    switch (button) {
    case SDL_BUTTON_LEFT:
        return KeyCode::Mouse0;
    case SDL_BUTTON_RIGHT:
        return KeyCode::Mouse1;
    case SDL_BUTTON_MIDDLE:
        return KeyCode::Mouse2;
    case SDL_BUTTON_X1:
        return KeyCode::Mouse3;
    case SDL_BUTTON_X2:
        return KeyCode::Mouse4;
    default:
        return std::nullopt;
    }
}

// The JoystickButton numbers follow an order different from SDL's: the shoulders are 4 and 5 here,
// whereas SDL puts Back, Guide, Start and the stick clicks before them. Buttons not listed give
// none and are ignored by HandlePadButton.
std::optional<KeyCode> KeyFromSdlPadButton(int button)
{
    switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
        return KeyCode::JoystickButton0;
    case SDL_CONTROLLER_BUTTON_B:
        return KeyCode::JoystickButton1;
    case SDL_CONTROLLER_BUTTON_X:
        return KeyCode::JoystickButton2;
    case SDL_CONTROLLER_BUTTON_Y:
        return KeyCode::JoystickButton3;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
        return KeyCode::JoystickButton4;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
        return KeyCode::JoystickButton5;
    case SDL_CONTROLLER_BUTTON_BACK:
        return KeyCode::JoystickButton6;
    case SDL_CONTROLLER_BUTTON_START:
        return KeyCode::JoystickButton7;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK:
        return KeyCode::JoystickButton8;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
        return KeyCode::JoystickButton9;
    case SDL_CONTROLLER_BUTTON_GUIDE:
        return KeyCode::JoystickButton10;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
        return KeyCode::JoystickButton11;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        return KeyCode::JoystickButton12;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        return KeyCode::JoystickButton13;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        return KeyCode::JoystickButton14;
    default:
        return std::nullopt;
    }
}

// An entry made by early events may have no controller, hence the null check before closing.
SdlInputSource::~SdlInputSource()
{
    FreeCursor();
    for (Pad& pad : pads)
        if (pad.controller) SDL_GameControllerClose(pad.controller);
}

// SDL returns 0 on success. A failure is logged and reported as false, but Handle does not depend
// on it, so the other devices go on working.
bool SdlInputSource::Start()
{
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        Log::Error(std::string("Game controllers are unavailable (") + SDL_GetError() +
                   "); keyboard, mouse and touch still work.");
        return false;
    }
    return true;
}

void SdlInputSource::Handle(const SDL_Event& event)
{
    switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        HandleKey(event, event.type == SDL_KEYDOWN);
        break;
    case SDL_TEXTINPUT:
        // The buffer is fixed-size; never read past it even if SDL left no terminator.
        input.TypeText(std::string_view(event.text.text, strnlen(event.text.text, sizeof(event.text.text))));
        break;
    case SDL_MOUSEMOTION:
        // Touches arrive as finger events too; taking SDL's mouse copy as well would move the
        // pointer twice.
        if (event.motion.which == SDL_TOUCH_MOUSEID) break;
        EnsureGeometry(event.motion.windowID);
        input.SetMousePosition(ToPixels(float(event.motion.x), float(event.motion.y)));
        // The motion stays in SDL's units, unlike the position, which is scaled to pixels. Only y
        // is negated, so moving the mouse up is positive.
        input.AddMouseMotion({float(event.motion.xrel), -float(event.motion.yrel)});
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        HandleMouseButton(event, event.type == SDL_MOUSEBUTTONDOWN);
        break;
    case SDL_MOUSEWHEEL: {
        if (event.wheel.which == SDL_TOUCH_MOUSEID) break;
        // SDL marks the wheel as flipped when the system reverses scrolling; multiplying by -1
        // undoes it, so a flipped y of -1 is added as 1.
        const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
        input.AddScroll(Vector2(event.wheel.preciseX, event.wheel.preciseY) * flip);
        break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        HandleFinger(event);
        break;
    case SDL_WINDOWEVENT:
        HandleWindow(event);
        break;
    case SDL_CONTROLLERDEVICEADDED:
        // For this event alone, `which` is a device index; the other controller events carry an
        // instance id. The two must not be mixed up.
        HandlePadAdded(event.cdevice.which);
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
        HandlePadRemoved(event.cdevice.which);
        break;
    case SDL_CONTROLLERAXISMOTION:
        HandlePadAxis(event.caxis.which, event.caxis.axis, event.caxis.value);
        break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        HandlePadButton(event.cbutton.which, event.cbutton.button, event.type == SDL_CONTROLLERBUTTONDOWN);
        break;
    default:
        break;
    }
}

// Afterwards the records are empty, so a late key-up, finger move or finger-up for something
// released here is ignored. Pads stay open and their entries remain, with the axes at zero until
// the next axis event.
void SdlInputSource::ReleaseAll()
{
    // The set has to be walked before it is reset, since it is the only record of which keyboard
    // and mouse keys are down.
    for (std::size_t i = 0; i < KeyCodeCount; ++i)
        if (held[i]) input.ReleaseKey(static_cast<KeyCode>(i));
    held.reset();
    for (const std::int64_t finger : fingers)
        input.TouchUp(TouchOrigin::Device, finger, true);
    fingers.clear();
    for (Pad& pad : pads)
        ReleasePad(pad);
}

// Sizes that are zero or negative are refused and the earlier ones stay, because ToPixels divides
// by the window size. Only the stored values change here; telling the InputSystem is left to the
// callers.
void SdlInputSource::SetGeometry(Vector2 window, Vector2 pixels)
{
    if (window.x <= 0.0f || window.y <= 0.0f || pixels.x <= 0.0f || pixels.y <= 0.0f) return;
    windowSize = window;
    pixelSize = pixels;
    geometryKnown = true;
}

// Locked uses SDL's relative mode and hides the cursor whatever `visible` says. Confined only
// grabs the window, so the cursor there still follows `visible`.
void SdlInputSource::ApplyCursor(CursorLockMode lock, bool visible)
{
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;  // headless: the state is kept, there is no cursor to change
    SDL_SetRelativeMouseMode(lock == CursorLockMode::Locked ? SDL_TRUE : SDL_FALSE);
    SDL_ShowCursor(visible && lock != CursorLockMode::Locked ? SDL_ENABLE : SDL_DISABLE);
    // The window is the last one named by an event. Before such an event the id is 0, SDL finds no
    // window and the grab is left alone.
    if (SDL_Window* window = SDL_GetWindowFromID(lastWindowId))
        SDL_SetWindowGrab(window, lock == CursorLockMode::Confined ? SDL_TRUE : SDL_FALSE);
}

void SdlInputSource::FreeCursor()
{
    if (!cursor) return;
    SDL_FreeCursor(cursor);
    cursor = nullptr;
}

// Builds a cursor from the texture, shows it and only then frees the former one. With no image, an
// empty image or a failure in SDL, the system's default cursor is shown.
void SdlInputSource::ApplyCursorImage(const Texture2D* image, Vector2 hotSpot)
{
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;  // headless: kept by the input system only
    SDL_Cursor* previous = cursor;
    cursor = nullptr;
    if (image && image->GetWidth() > 0 && image->GetHeight() > 0) {
        const int width = image->GetWidth(), height = image->GetHeight();
        // Textures keep the bottom row first; a cursor picture is read from the top.
        std::vector<Color32> rows(image->GetPixels32().size());
        // With a height of 3, row 0 of the cursor is copied from texture row 2, row 1 from row 1
        // and row 2 from row 0.
        for (int y = 0; y < height; ++y)
            std::copy_n(image->GetPixels32().begin() + (height - 1 - y) * width, width, rows.begin() + y * width);
        // The surface uses the memory of `rows` without copying it, so `rows` must outlive the
        // surface. Each pixel takes 4 bytes, which makes the pitch width * 4.
        if (SDL_Surface* surface =
                SDL_CreateRGBSurfaceWithFormatFrom(rows.data(), width, height, 32, width * 4, SDL_PIXELFORMAT_RGBA32)) {
            cursor = SDL_CreateColorCursor(surface, static_cast<int>(hotSpot.x), static_cast<int>(hotSpot.y));
            SDL_FreeSurface(surface);
        }
    }
    // SDL_SetCursor with null would merely redraw the current cursor, so the default one has to be
    // named explicitly.
    SDL_SetCursor(cursor ? cursor : SDL_GetDefaultCursor());
    // The old cursor is in use until the call above replaces it, so it is freed last.
    if (previous) SDL_FreeCursor(previous);
}

void SdlInputSource::ApplyTextInput(bool on)
{
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;  // headless: no keyboard to show
    // Desktop SDL starts text input with its video, so the state is compared, not remembered.
    if ((SDL_IsTextInputActive() == SDL_TRUE) == on) return;
    if (on)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
}

// Sends the key to text editing first, then to the held-key record. Holding Backspace gives one
// press and many edit keys; holding any other key gives one of each. A release goes only to the
// record.
void SdlInputSource::HandleKey(const SDL_Event& event, bool pressed)
{
    const auto key = KeyFromSdl(event.key.keysym.sym);
    if (!key) return;
    // A held Backspace keeps deleting in a text field; the game itself sees one press.
    if (pressed && (!event.key.repeat || *key == KeyCode::Backspace)) input.SendEditKey(*key);
    if (!event.key.repeat) Hold(*key, pressed);
}

void SdlInputSource::HandleMouseButton(const SDL_Event& event, bool pressed)
{
    if (event.button.which == SDL_TOUCH_MOUSEID) return;
    EnsureGeometry(event.button.windowID);
    // The position is set before the button changes, so the click counts where it happened, even
    // if no motion event came first.
    input.SetMousePosition(ToPixels(float(event.button.x), float(event.button.y)));
    if (const auto key = KeyFromSdlMouseButton(event.button.button)) Hold(*key, pressed);
}

// Tracks fingers by SDL's id. A move or lift counts only for an id whose touch-down was seen and
// not cancelled since, so a finger still resting on the screen after ReleaseAll stays silent until
// it touches again.
void SdlInputSource::HandleFinger(const SDL_Event& event)
{
    const SDL_TouchFingerEvent& finger = event.tfinger;
    // SDL can make touches out of mouse input; the mouse events already cover those.
    if (finger.touchId == SDL_MOUSE_TOUCHID) return;
    EnsureGeometry(finger.windowID);
    // Finger coordinates are 0..1 of the window, y downward.
    const Vector2 position(finger.x * pixelSize.x, (1.0f - finger.y) * pixelSize.y);
    const std::int64_t id = finger.fingerId;
    const bool known = std::find(fingers.begin(), fingers.end(), id) != fingers.end();
    if (event.type == SDL_FINGERDOWN) {
        if (!known) fingers.push_back(id);
        input.TouchDown(TouchOrigin::Device, id, position);
    } else if (event.type == SDL_FINGERMOTION) {
        if (known) input.TouchMove(TouchOrigin::Device, id, position);
    } else if (known) {
        std::erase(fingers, id);
        // The lift has its own position, which is passed on first so that the touch ends where the
        // finger left the screen.
        input.TouchMove(TouchOrigin::Device, id, position);
        input.TouchUp(TouchOrigin::Device, id);
    }
}

// Every window event updates the window used by ApplyCursor, including those not handled below.
void SdlInputSource::HandleWindow(const SDL_Event& event)
{
    lastWindowId = event.window.windowID;
    switch (event.window.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        // Clearing the flag makes EnsureGeometry ask SDL again; otherwise it would return at once
        // with the old size.
        geometryKnown = false;
        EnsureGeometry(event.window.windowID);
        // If SDL cannot supply usable sizes, the event's own size serves as both window and pixel
        // size, a scale of 1. If that is not positive either, the previous sizes stay, and the
        // flag stays clear so the next positioned event tries again.
        if (!geometryKnown) {
            const Vector2 size(float(event.window.data1), float(event.window.data2));
            SetGeometry(size, size);
        }
        input.SetScreenGeometry(windowSize, pixelSize);
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        // Keys released while another window has the focus never reach us.
        ReleaseAll();
        break;
    default:
        break;
    }
}

// Opens the device, then files it under its instance id, the id later events carry. An entry
// already created by an early axis or button event is reused with its state.
void SdlInputSource::HandlePadAdded(int deviceIndex)
{
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) {
        Log::Error(std::string("Cannot open game controller ") + std::to_string(deviceIndex) + " (" + SDL_GetError() +
                   "); it is ignored.");
        return;
    }
    const std::int32_t instanceId = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    Pad& pad = FindOrAddPad(instanceId);
    if (pad.controller) {
        // SDL counts how often a controller is opened, so this close only drops the extra count
        // and the stored handle stays valid.
        SDL_GameControllerClose(controller);  // already open: SDL reports pads present at start-up twice
        return;
    }
    pad.controller = controller;
    const char* name = SDL_GameControllerName(controller);
    Log::Info(std::string("Game controller connected: ") + (name ? name : "unnamed"));
}

// The pad is released before it is erased, because its entry holds the list of keys to let go. An
// unknown id is ignored.
void SdlInputSource::HandlePadRemoved(std::int32_t instanceId)
{
    const auto found =
        std::find_if(pads.begin(), pads.end(), [instanceId](const Pad& pad) { return pad.instanceId == instanceId; });
    if (found == pads.end()) return;
    ReleasePad(*found);
    if (found->controller) SDL_GameControllerClose(found->controller);
    pads.erase(found);
}

// Stores the value for this pad, then publishes the result over all pads, so one pad returning to
// centre does not silence another that is still pushed.
void SdlInputSource::HandlePadAxis(std::int32_t instanceId, int axis, std::int16_t value)
{
    const std::optional<GamepadAxis> which = PadAxisFromSdl(axis);
    if (!which) return;
    FindOrAddPad(instanceId).axes[static_cast<std::size_t>(*which)] = PadAxisValue(*which, value);
    PublishPadAxis(*which);
}

// Passes on only real changes, so each press sent for a pad is matched by one release. The list is
// kept per pad: unplugging one does not release what another holds.
void SdlInputSource::HandlePadButton(std::int32_t instanceId, int button, bool pressed)
{
    const std::optional<KeyCode> key = KeyFromSdlPadButton(button);
    if (!key) return;
    Pad& pad = FindOrAddPad(instanceId);
    const bool holding = std::find(pad.held.begin(), pad.held.end(), *key) != pad.held.end();
    if (pressed && !holding) {
        pad.held.push_back(*key);
        input.PressKey(*key);
    } else if (!pressed && holding) {
        std::erase(pad.held, *key);
        input.ReleaseKey(*key);
    }
}

// The shared gate for keyboard and mouse buttons: a state equal to the recorded one does nothing.
// A key-up that arrives after ReleaseAll finds its bit already clear and sends no second release.
void SdlInputSource::Hold(KeyCode key, bool pressed)
{
    const std::size_t index = ToIndex(key);
    if (held[index] == pressed) return;
    held[index] = pressed;
    if (pressed)
        input.PressKey(key);
    else
        input.ReleaseKey(key);
}

// The returned reference is good only until a pad is added or removed, since either can move the
// vector's elements.
SdlInputSource::Pad& SdlInputSource::FindOrAddPad(std::int32_t instanceId)
{
    for (Pad& pad : pads)
        if (pad.instanceId == instanceId) return pad;
    Pad& added = pads.emplace_back();
    added.instanceId = instanceId;
    return added;
}

void SdlInputSource::PublishPadAxis(GamepadAxis axis)
{
    // Several pads: the one pushed furthest counts.
    float strongest = 0.0f;
    for (const Pad& pad : pads) {
        const float value = pad.axes[static_cast<std::size_t>(axis)];
        // Sizes are compared but the sign is kept: 0.3 and -0.8 give -0.8. On a tie the pad
        // earlier in the list wins, and without pads the axis is 0.
        if (std::abs(value) > std::abs(strongest)) strongest = value;
    }
    input.SetGamepadAxis(axis, strongest);
}

void SdlInputSource::ReleasePad(Pad& pad)
{
    for (const KeyCode key : pad.held)
        input.ReleaseKey(key);
    pad.held.clear();
    // The axes must be zeroed before publishing, or this pad's old values would still compete.
    // After that, each axis takes the strongest value among the other pads, or 0.
    pad.axes.fill(0.0f);
    for (std::size_t axis = 0; axis < pad.axes.size(); ++axis)
        PublishPadAxis(static_cast<GamepadAxis>(axis));
}

// Asks SDL for the sizes once, then relies on them until a size change clears the flag. While no
// window is found, the default or earlier sizes stay in use.
void SdlInputSource::EnsureGeometry(std::uint32_t windowId)
{
    // Recorded even when the sizes are known, because ApplyCursor needs the window as well.
    if (windowId != 0) lastWindowId = windowId;
    if (geometryKnown) return;
    SDL_Window* window = windowId != 0 ? SDL_GetWindowFromID(windowId) : nullptr;
    if (!window) return;
    int width = 0, height = 0, pixelWidth = 0, pixelHeight = 0;
    SDL_GetWindowSize(window, &width, &height);
    SDL_GetWindowSizeInPixels(window, &pixelWidth, &pixelHeight);
    SetGeometry({float(width), float(height)}, {float(pixelWidth), float(pixelHeight)});
    if (geometryKnown) input.SetScreenGeometry(windowSize, pixelSize);
}

// Scales window units to pixels and turns y around. With a 960x540 window of 1920x1080 pixels, the
// point (100, 50) becomes (200, 980). SetGeometry keeps the divisors above zero.
Vector2 SdlInputSource::ToPixels(float x, float y) const
{
    const float scaleX = pixelSize.x / windowSize.x;
    const float scaleY = pixelSize.y / windowSize.y;
    return {x * scaleX, pixelSize.y - y * scaleY};
}

}  // namespace engine
