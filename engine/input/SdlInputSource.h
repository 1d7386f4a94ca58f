#pragma once
#include "engine/core/Vector2.h"
#include "engine/input/AxisMapping.h"
#include "engine/input/KeyCode.h"

#include <array>
#include <bitset>
#include <cstdint>
#include <optional>
#include <vector>

union SDL_Event;
struct _SDL_GameController;
struct SDL_Cursor;

namespace engine {

class InputSystem;
class Texture2D;
enum class CursorLockMode;

/// Turns SDL's events into input: keyboard (and typed text and editing keys for the UI's input fields), mouse (window
/// units scaled to pixels, y flipped to grow upward), wheel, fingers (SDL's mouse events made from touches, and touches
/// made from the mouse, are dropped so nothing counts twice), game controllers, window size and focus. It holds what it
/// pressed, so a lost focus or an unplugged pad lets go of exactly that.
class SdlInputSource
{
public:
    explicit SdlInputSource(InputSystem& input) : input(input) {}
    ~SdlInputSource();
    SdlInputSource(const SdlInputSource&) = delete;
    SdlInputSource& operator=(const SdlInputSource&) = delete;

    bool Start();
    void Handle(const SDL_Event& event);
    /// Releases every key and button this source holds and cancels its fingers.
    void ReleaseAll();
    void SetGeometry(Vector2 windowSize, Vector2 pixelSize);
    void ApplyCursor(CursorLockMode lock, bool visible);
    void ApplyCursorImage(const Texture2D* image, Vector2 hotSpot);
    /// Starts or stops SDL's text input (and with it a phone's on-screen keyboard).
    void ApplyTextInput(bool on);

private:
    struct Pad
    {
        std::int32_t instanceId = -1;
        _SDL_GameController* controller = nullptr;  // none for a pad whose events came before it was opened
        std::array<float, static_cast<std::size_t>(GamepadAxis::Count)> axes{};
        std::vector<KeyCode> held;
    };

    void FreeCursor();
    void HandleKey(const SDL_Event& event, bool pressed);
    void HandleMouseButton(const SDL_Event& event, bool pressed);
    void HandleFinger(const SDL_Event& event);
    void HandleWindow(const SDL_Event& event);
    void HandlePadAdded(int deviceIndex);
    void HandlePadRemoved(std::int32_t instanceId);
    void HandlePadAxis(std::int32_t instanceId, int axis, std::int16_t value);
    void HandlePadButton(std::int32_t instanceId, int button, bool pressed);
    void Hold(KeyCode key, bool pressed);
    Pad& FindOrAddPad(std::int32_t instanceId);
    void PublishPadAxis(GamepadAxis axis);
    void ReleasePad(Pad& pad);
    void EnsureGeometry(std::uint32_t windowId);
    Vector2 ToPixels(float x, float y) const;

    InputSystem& input;
    std::bitset<KeyCodeCount> held;  // keys and mouse buttons
    std::vector<std::int64_t> fingers;
    std::vector<Pad> pads;
    Vector2 windowSize{1920.0f, 1080.0f};
    Vector2 pixelSize{1920.0f, 1080.0f};
    bool geometryKnown = false;
    std::uint32_t lastWindowId = 0;
    SDL_Cursor* cursor = nullptr;  // the game's own cursor picture, when one is set
};

/// The key of an SDL key code; none for keys the game has no name for.
std::optional<KeyCode> KeyFromSdl(std::int32_t sdlKey);
/// The key of an SDL mouse button (1 left, 2 middle, 3 right, 4 and 5 the side buttons).
std::optional<KeyCode> KeyFromSdlMouseButton(int button);
/// The key of an SDL game-controller button.
std::optional<KeyCode> KeyFromSdlPadButton(int button);

}  // namespace engine
