#pragma once
#include "engine/core/Subsystem.h"
#include "engine/core/Vector2.h"
#include "engine/input/AxisMapping.h"
#include "engine/input/ButtonState.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

union SDL_Event;

namespace engine {

class ScriptedInput;
class Texture2D;
class SdlInputSource;

enum class CursorLockMode
{
    None,
    Locked,  // hidden, held in the window, and the mouse's motion drives the mouse axes
    Confined
};

/// Finger ids are per origin, so a scripted finger never collides with a real one.
enum class TouchOrigin
{
    Device,
    Scripted
};

/// The current engine's input. Sources (SDL devices, the on-screen controls, the scripted source) report changes
/// whenever they happen; the frame's first step shows them, so every reader in a frame sees the same state and a
/// press is "down" in exactly one frame. A change reported during a frame shows from the next frame on.
class InputSystem final : public Subsystem
{
public:
    /// Loads the input map from "input/InputMap" in the assets; with none, nothing is mapped (an error line).
    InputSystem();
    ~InputSystem() override;
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    /// The current engine's input system (made on first use).
    static InputSystem& Get();

    // Reads, as Input forwards them. Not const: an unknown name is reported once, with an error line.
    float GetAxis(std::string_view name);
    float GetAxisRaw(std::string_view name);
    bool GetButton(std::string_view name);
    bool GetButtonDown(std::string_view name);
    bool GetButtonUp(std::string_view name);
    bool GetKey(KeyCode key) const { return KeyState(key).IsHeld(); }
    bool GetKeyDown(KeyCode key) const { return KeyState(key).IsDown(); }
    bool GetKeyUp(KeyCode key) const { return KeyState(key).IsUp(); }
    bool AnyKey() const { return anyKey; }
    bool AnyKeyDown() const { return anyKeyDown; }
    /// Pixels from the bottom-left corner; the screen's centre while the cursor is locked.
    Vector2 GetMousePosition() const;
    Vector2 GetMouseScrollDelta() const { return frameScroll; }
    /// Whether a mouse has reported anything (phones have none).
    bool IsMousePresent() const { return mousePresent; }
    std::span<const Touch> GetTouches() const { return frameTouches; }

    /// Makes a name known without mapping it (an on-screen control's), so reading it before any press is no error.
    void DeclareName(std::string_view name);

    // Feeding, for the sources. Each source balances its own presses with releases.
    void PressKey(KeyCode key);
    void ReleaseKey(KeyCode key);
    /// A named button held without a key (an on-screen button, the scripted source).
    void PressButton(std::string_view name);
    void ReleaseButton(std::string_view name);
    /// A level held until changed (a stick); `owner` keeps contributors apart, the strongest one counts.
    void SetAxisLevel(std::string_view name, const void* owner, float value);
    void ClearAxisLevel(std::string_view name, const void* owner);
    /// Motion summed into the next frame only (a look drag).
    void AddAxisDelta(std::string_view name, float delta);
    void AddMouseMotion(Vector2 delta);
    void AddScroll(Vector2 steps);
    void SetMousePosition(Vector2 pixels);
    void SetGamepadAxis(GamepadAxis axis, float value);
    void TouchDown(TouchOrigin origin, std::int64_t id, Vector2 position);
    void TouchMove(TouchOrigin origin, std::int64_t id, Vector2 position);
    void TouchUp(TouchOrigin origin, std::int64_t id, bool canceled = false);
    /// Typed text (UTF-8) for the focused input field.
    void TypeText(std::string_view utf8);
    /// A key press as an input field's editing key: Backspace, Return (or the keypad's Enter) and Escape; other
    /// keys do nothing here.
    void SendEditKey(KeyCode key);

    // The input map.
    void SetMappings(std::vector<AxisMapping> mappings);
    const std::vector<AxisMapping>& GetMappings() const { return mappingRows; }

    // The cursor (applied to the window when SDL's video is running).
    CursorLockMode GetCursorLockState() const { return cursorLock; }
    void SetCursorLockState(CursorLockMode mode);
    bool IsCursorVisible() const { return cursorVisible; }
    void SetCursorVisible(bool visible);
    /// The cursor's picture with its hot spot in pixels from the top left; none returns to the system's arrow.
    void SetCursorImage(std::shared_ptr<const Texture2D> image, Vector2 hotSpot);
    const std::shared_ptr<const Texture2D>& GetCursorImage() const { return cursorImage; }
    Vector2 GetCursorHotSpot() const { return cursorHotSpot; }

    /// Screen pixels (for the locked cursor's position) and the window's size in its own units, which SDL's mouse
    /// events use. SDL window events keep both current; the app may set them first.
    void SetScreenGeometry(Vector2 windowSize, Vector2 pixelSize);
    Vector2 GetScreenSize() const { return screenSize; }

    // Desktop and phone devices through SDL.
    /// Starts SDL's game-controller subsystem so pads report; call once after SDL_Init. False when it fails.
    bool StartSdlDevices();
    /// Feeds one SDL event: keys, typed text, mouse, wheel, fingers, game controllers, window size and focus. Others
    /// are ignored.
    void HandleSdlEvent(const SDL_Event& event);
    /// Whether an input field has the focus as of the last frame's end. SDL's text input (a phone's on-screen
    /// keyboard) is on exactly then, while SDL's video runs.
    bool WantsTextInput() const { return textInputWanted; }

    /// The scripted source of tests and the auto-player.
    ScriptedInput& GetScripted() { return *scripted; }

    void OnFrameStart() override;
    void OnFrameEnd() override;
    void OnApplicationPause(bool paused) override;

private:
    struct MappedAxis
    {
        float value = 0.0f;
        float raw = 0.0f;
    };
    // A name the game reads: the map's rows of that name, and what the on-screen controls and scripts add.
    struct NamedInput
    {
        std::string name;
        std::vector<std::size_t> rows;
        std::vector<KeyCode> buttonKeys;  // the rows' positive keys
        ButtonState virtualButton;
        std::vector<std::pair<const void*, float>> levels;
        float pendingDelta = 0.0f;
        float axis = 0.0f, axisRaw = 0.0f;
        bool held = false, down = false, up = false;
    };
    struct Finger
    {
        TouchOrigin origin = TouchOrigin::Device;
        std::int64_t id = 0;
        int fingerId = 0;
        Vector2 position;
        Vector2 shownPosition;
        bool shown = false, lifted = false, canceled = false, endShown = false;
    };

    const ButtonState& KeyState(KeyCode key) const;
    NamedInput* FindNamed(std::string_view name);
    NamedInput& FindOrAddNamed(std::string_view name);
    /// The named input, or none with one error line per unknown name.
    NamedInput* ReadNamed(std::string_view name);
    void LinkRows(NamedInput& named);
    Finger* FindLiveFinger(TouchOrigin origin, std::int64_t id);
    int FreeFingerId() const;

    void SampleKeys();
    void SampleRows(float delta);
    void SampleNamed();
    void SampleTouches(float delta);
    void ReadRow(const AxisMapping& row, MappedAxis& state, float delta) const;

    std::array<ButtonState, KeyCodeCount> keys;
    std::vector<AxisMapping> mappingRows;
    std::vector<MappedAxis> rowStates;
    std::vector<NamedInput> named;
    std::vector<std::string> reportedUnknown;
    bool anyKey = false, anyKeyDown = false;

    Vector2 mousePosition;
    Vector2 pendingMotion, frameMotion;
    Vector2 pendingScroll, frameScroll;
    bool mousePresent = false;
    std::array<float, static_cast<std::size_t>(GamepadAxis::Count)> gamepadAxes{};

    std::vector<Finger> fingers;
    std::vector<Touch> frameTouches;

    CursorLockMode cursorLock = CursorLockMode::None;
    bool cursorVisible = true;
    std::shared_ptr<const Texture2D> cursorImage;
    Vector2 cursorHotSpot;
    bool textInputWanted = false;
    Vector2 screenSize{1920.0f, 1080.0f};

    std::unique_ptr<ScriptedInput> scripted;
    std::unique_ptr<SdlInputSource> sdl;
};

}  // namespace engine
