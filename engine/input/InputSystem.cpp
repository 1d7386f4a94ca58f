/*
 * Collects device, scripted and on-screen input and turns it into one steady picture per frame.
 * Press, motion and touch calls only record what came in; OnFrameStart then samples keys and
 * motion, next the map's rows, next the named inputs that combine those rows with on-screen
 * controls, and last the touches. The axis and button getters read these results, so a name gives
 * the same answer throughout a frame. mappingRows and rowStates run in parallel by index and the
 * named inputs store such indices, so rows must be replaced through SetMappings.
 */
#include "engine/input/InputSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/InputPointerSource.h"
#include "engine/input/ScriptedInput.h"
#include "engine/input/SdlInputSource.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UISystem.h"

#include <algorithm>

namespace engine {
namespace {

constexpr std::string_view MapPath = "input/InputMap";

// The strongest of two readings; the earlier one wins a tie, so a row read first stays put.
float Stronger(float a, float b) { return Mathf::Abs(b) > Mathf::Abs(a) ? b : a; }

// Uses the level shown this frame, not the live one, so all rows agree within a frame. An unbound
// key never counts as held.
bool IsKeyHeld(const std::array<ButtonState, KeyCodeCount>& keys, KeyCode key)
{
    return key != KeyCode::None && keys[ToIndex(key)].IsHeld();
}

float KeyTarget(const std::array<ButtonState, KeyCodeCount>& keys, const AxisMapping& row)
{
    const bool positive = IsKeyHeld(keys, row.positive) || IsKeyHeld(keys, row.altPositive);
    const bool negative = IsKeyHeld(keys, row.negative) || IsKeyHeld(keys, row.altNegative);
    // Opposite keys held together cancel out: 1 - 1 = 0. The main and alternative keys of one side
    // do not add up.
    return (positive ? 1.0f : 0.0f) - (negative ? 1.0f : 0.0f);
}

// Typed text goes only to the selected object's field (the event system feeds nothing else), so that is the focus.
bool IsInputFieldFocused()
{
    // Each step of the chain may be null, and a gap at any point means that no field has the
    // focus.
    const EventSystem* events = EventSystem::GetCurrent();
    SceneObject* selected = events ? events->GetCurrentSelectedGameObject() : nullptr;
    const InputField* field = selected ? selected->GetComponent<InputField>() : nullptr;
    return field && field->IsFocused();
}

}  // namespace

InputSystem::InputSystem()
    : scripted(std::make_unique<ScriptedInput>(*this)), sdl(std::make_unique<SdlInputSource>(*this))
{
    // Room for ten fingers avoids early reallocations; it is not a limit.
    frameTouches.reserve(10);
    fingers.reserve(10);
    if (const auto map = Resources::Load<TextAsset>(MapPath))
        SetMappings(ParseInputMap(map->GetText(), map->GetName()));
    else
        Log::Error("No input map at assets/" + std::string(MapPath) + ".json; no axes or buttons are mapped.");

    // The UI reads its pointers from here unless something else (a test's scripted pointer) is already set.
    UISystem& ui = UISystem::Get();
    if (!ui.GetPointerSource()) ui.SetPointerSource(std::make_shared<InputPointerSource>());
}

// Defined here because destroying the unique_ptr members needs the full ScriptedInput and
// SdlInputSource types.
InputSystem::~InputSystem() = default;

InputSystem& InputSystem::Get() { return Engine::Current().GetSubsystem<InputSystem>(); }

float InputSystem::GetAxis(std::string_view name)
{
    const NamedInput* found = ReadNamed(name);
    return found ? found->axis : 0.0f;
}

float InputSystem::GetAxisRaw(std::string_view name)
{
    const NamedInput* found = ReadNamed(name);
    return found ? found->axisRaw : 0.0f;
}

bool InputSystem::GetButton(std::string_view name)
{
    const NamedInput* found = ReadNamed(name);
    return found && found->held;
}

bool InputSystem::GetButtonDown(std::string_view name)
{
    const NamedInput* found = ReadNamed(name);
    return found && found->down;
}

bool InputSystem::GetButtonUp(std::string_view name)
{
    const NamedInput* found = ReadNamed(name);
    return found && found->up;
}

Vector2 InputSystem::GetMousePosition() const
{
    return cursorLock == CursorLockMode::Locked ? screenSize * 0.5f : mousePosition;
}

// Makes a name known before anything is pressed, so that reading it gives 0 without an error line.
void InputSystem::DeclareName(std::string_view name)
{
    if (!name.empty()) FindOrAddNamed(name);
}

void InputSystem::PressKey(KeyCode key)
{
    // The code is used as an array index below, so one outside the array must be dropped here.
    if (key == KeyCode::None || ToIndex(key) >= KeyCodeCount) return;
    // Only counts a holder; the press becomes visible when SampleKeys next runs.
    keys[ToIndex(key)].Hold();
    if (IsMouseButton(key)) mousePresent = true;
}

void InputSystem::ReleaseKey(KeyCode key)
{
    if (key == KeyCode::None || ToIndex(key) >= KeyCodeCount) return;
    keys[ToIndex(key)].Unhold();
}

// A press adds an unknown name, but a release only looks it up, since a name that was never
// pressed has nothing to let go of.
void InputSystem::PressButton(std::string_view name) { FindOrAddNamed(name).virtualButton.Hold(); }

void InputSystem::ReleaseButton(std::string_view name)
{
    if (NamedInput* found = FindNamed(name)) found->virtualButton.Unhold();
}

// Keeps one level per owner, so several controls can drive the same axis without overwriting each
// other. The owner is only compared as an address. A level stays in force until its owner changes
// or clears it.
void InputSystem::SetAxisLevel(std::string_view name, const void* owner, float value)
{
    NamedInput& input = FindOrAddNamed(name);
    for (auto& [who, level] : input.levels)
        if (who == owner) {
            level = value;
            return;
        }
    input.levels.emplace_back(owner, value);
}

void InputSystem::ClearAxisLevel(std::string_view name, const void* owner)
{
    if (NamedInput* found = FindNamed(name))
        std::erase_if(found->levels, [owner](const auto& level) { return level.first == owner; });
}

// Deltas add up until the next sampling and then count for that one frame, unlike levels, which
// persist.
void InputSystem::AddAxisDelta(std::string_view name, float delta) { FindOrAddNamed(name).pendingDelta += delta; }

// Several motion events may arrive between two frames, so they are summed and not replaced.
void InputSystem::AddMouseMotion(Vector2 delta)
{
    pendingMotion += delta;
    mousePresent = true;
}

void InputSystem::AddScroll(Vector2 steps)
{
    pendingScroll += steps;
    mousePresent = true;
}

void InputSystem::SetMousePosition(Vector2 pixels)
{
    mousePosition = pixels;
    mousePresent = true;
}

void InputSystem::SetGamepadAxis(GamepadAxis axis, float value)
{
    const auto index = static_cast<std::size_t>(axis);
    if (index < gamepadAxes.size()) gamepadAxes[index] = value;
}

void InputSystem::TouchDown(TouchOrigin origin, std::int64_t id, Vector2 position)
{
    // A second touch-down for a finger that is still on the screen only moves it, so the game does
    // not see two touches.
    if (Finger* live = FindLiveFinger(origin, id)) {
        live->position = position;
        return;
    }
    // Chosen before the new entry is added, so that the entry's own id does not take part in the
    // search.
    const int fingerId = FreeFingerId();
    Finger& finger = fingers.emplace_back();
    finger.origin = origin;
    finger.id = id;
    finger.fingerId = fingerId;
    finger.position = position;
}

void InputSystem::TouchMove(TouchOrigin origin, std::int64_t id, Vector2 position)
{
    if (Finger* live = FindLiveFinger(origin, id)) live->position = position;
}

// Only marks the finger. The entry must stay until SampleTouches has shown its last phase to the
// game.
void InputSystem::TouchUp(TouchOrigin origin, std::int64_t id, bool canceled)
{
    if (Finger* live = FindLiveFinger(origin, id)) {
        live->lifted = true;
        live->canceled = canceled;
    }
}

void InputSystem::TypeText(std::string_view utf8)
{
    if (!utf8.empty()) UISystem::Get().QueueTextInput(utf8);
}

// Passes on just the keys that text editing needs and ignores others; this is separate from
// PressKey, which records the key for the game.
void InputSystem::SendEditKey(KeyCode key)
{
    switch (key) {
    case KeyCode::Backspace:
        UISystem::Get().QueueEditKey(UISystem::EditKey::Backspace);
        break;
    case KeyCode::Return:
    case KeyCode::KeypadEnter:
        UISystem::Get().QueueEditKey(UISystem::EditKey::Return);
        break;
    case KeyCode::Escape:
        UISystem::Get().QueueEditKey(UISystem::EditKey::Escape);
        break;
    default:
        break;
    }
}

void InputSystem::SetMappings(std::vector<AxisMapping> mappings)
{
    mappingRows = std::move(mappings);
    // Smoothed values restart at zero, as the old ones belong to rows that may no longer exist.
    rowStates.assign(mappingRows.size(), MappedAxis{});
    // Known names hold indices into the old rows and must be linked again. The loop after this
    // adds names that are new; a repeated name just finds its existing entry.
    for (NamedInput& input : named)
        LinkRows(input);
    for (const AxisMapping& row : mappingRows)
        FindOrAddNamed(row.name);
}

void InputSystem::SetCursorLockState(CursorLockMode mode)
{
    cursorLock = mode;
    sdl->ApplyCursor(cursorLock, cursorVisible);
}

void InputSystem::SetCursorVisible(bool visible)
{
    cursorVisible = visible;
    sdl->ApplyCursor(cursorLock, cursorVisible);
}

void InputSystem::SetCursorImage(std::shared_ptr<const Texture2D> image, Vector2 hotSpot)
{
    // Keeping a share of the image keeps the raw pointer passed below valid while this member
    // holds it.
    cursorImage = std::move(image);
    cursorHotSpot = hotSpot;
    sdl->ApplyCursorImage(cursorImage.get(), cursorHotSpot);
}

void InputSystem::SetScreenGeometry(Vector2 windowSize, Vector2 pixelSize)
{
    screenSize = pixelSize;
    sdl->SetGeometry(windowSize, pixelSize);
}

bool InputSystem::StartSdlDevices() { return sdl->Start(); }

void InputSystem::HandleSdlEvent(const SDL_Event& event) { sdl->Handle(event); }

void InputSystem::OnFrameStart()
{
    const float delta = Time::UnscaledDeltaTime();
    // Scripted input runs first, so that its presses are already recorded when the keys are
    // sampled and show in this same frame.
    scripted->RunDue(Time::UnscaledTime(), Time::FrameCount());
    SampleKeys();
    frameMotion = pendingMotion;
    frameScroll = pendingScroll;
    // Cleared right after the copy, so that motion counts for exactly one frame.
    pendingMotion = pendingScroll = Vector2::Zero();
    // Needs the sampled keys and motion from above, and SampleNamed in turn needs the row values
    // from here.
    SampleRows(delta);
    SampleNamed();
    SampleTouches(delta);
}

void InputSystem::OnFrameEnd()
{
    // At the frame's end every change of focus (a press, a script, a destroyed field) has happened.
    textInputWanted = IsInputFieldFocused();
    sdl->ApplyTextInput(textInputWanted);
}

void InputSystem::OnApplicationPause(bool paused)
{
    // Going to the background lifts every finger and key: their releases would never arrive.
    if (paused) sdl->ReleaseAll();
}

const ButtonState& InputSystem::KeyState(KeyCode key) const
{
    const std::size_t index = ToIndex(key);
    return keys[index < KeyCodeCount ? index : 0];
}

InputSystem::NamedInput* InputSystem::FindNamed(std::string_view name)
{
    for (NamedInput& input : named)
        if (input.name == name) return &input;
    return nullptr;
}

InputSystem::NamedInput& InputSystem::FindOrAddNamed(std::string_view name)
{
    if (NamedInput* found = FindNamed(name)) return *found;
    NamedInput& added = named.emplace_back();
    added.name = std::string(name);
    LinkRows(added);
    return added;
}

InputSystem::NamedInput* InputSystem::ReadNamed(std::string_view name)
{
    if (NamedInput* found = FindNamed(name)) return found;
    // Games read input every frame, so a name is reported once and then remembered, which keeps
    // the log from flooding.
    if (std::find(reportedUnknown.begin(), reportedUnknown.end(), name) == reportedUnknown.end()) {
        reportedUnknown.emplace_back(name);
        Log::Error("Input '" + std::string(name) +
                   "' is neither in the input map nor bound to an on-screen control; it reads as 0.");
    }
    return nullptr;
}

void InputSystem::LinkRows(NamedInput& input)
{
    // This also runs for names that are already linked, so the old links must go first.
    input.rows.clear();
    input.buttonKeys.clear();
    for (std::size_t i = 0; i < mappingRows.size(); ++i) {
        const AxisMapping& row = mappingRows[i];
        if (row.name != input.name) continue;
        input.rows.push_back(i);
        // Only the positive keys make the name a button; the negative ones move the axis without
        // pressing anything.
        for (const KeyCode key : {row.positive, row.altPositive})
            if (key != KeyCode::None) input.buttonKeys.push_back(key);
    }
}

InputSystem::Finger* InputSystem::FindLiveFinger(TouchOrigin origin, std::int64_t id)
{
    // Lifted fingers are passed over, so a device may reuse an id at once: the old entry still
    // shows its end while the new touch gets its own.
    for (Finger& finger : fingers)
        if (finger.origin == origin && finger.id == id && !finger.lifted) return &finger;
    return nullptr;
}

int InputSystem::FreeFingerId() const
{
    // Takes the smallest unused number: with 0 and 2 in use it returns 1. Lifted fingers keep
    // theirs until they are removed.
    for (int candidate = 0;; ++candidate)
        if (std::none_of(fingers.begin(), fingers.end(),
                         [candidate](const Finger& finger) { return finger.fingerId == candidate; }))
            return candidate;
}

void InputSystem::SampleKeys()
{
    anyKey = anyKeyDown = false;
    // The loop must not stop at the first held key, because each Sample call also moves that key's
    // state on by one frame.
    for (ButtonState& key : keys) {
        key.Sample();
        anyKey = anyKey || key.IsHeld();
        anyKeyDown = anyKeyDown || key.IsDown();
    }
}

void InputSystem::SampleRows(float delta)
{
    for (std::size_t i = 0; i < mappingRows.size(); ++i)
        ReadRow(mappingRows[i], rowStates[i], delta);
}

void InputSystem::ReadRow(const AxisMapping& row, MappedAxis& state, float delta) const
{
    switch (row.source) {
    case AxisSource::Keys: {
        const float target = KeyTarget(keys, row);
        // The raw value is inverted here, while StepKeyAxis gets the plain target and inverts it
        // itself; passing the inverted one would cancel the effect.
        state.raw = row.invert ? -target : target;
        state.value = StepKeyAxis(state.value, target, row, delta);
        break;
    }
    case AxisSource::MouseMovement: {
        // The wheel works at all times, but X and Y move only while the cursor is locked.
        const bool moves = row.mouseAxis == MouseAxis::ScrollWheel || cursorLock == CursorLockMode::Locked;
        const float motion = row.mouseAxis == MouseAxis::X   ? frameMotion.x
                             : row.mouseAxis == MouseAxis::Y ? frameMotion.y
                                                             : frameScroll.y;
        // Raw and smoothed are the same for the mouse. The motion is already a per-frame amount,
        // so it is not multiplied by delta.
        state.value = state.raw = moves ? ShapeAnalogue(motion, row) : 0.0f;
        break;
    }
    case AxisSource::GamepadAxis:
        state.value = state.raw = ShapeAnalogue(gamepadAxes[static_cast<std::size_t>(row.gamepadAxis)], row);
        break;
    }
}

void InputSystem::SampleNamed()
{
    for (NamedInput& input : named) {
        input.virtualButton.Sample();
        // Down and up come from comparing the combined state with the last frame's. If two keys
        // press one button and only one is let go, the button stays held and no up is shown.
        const bool was = input.held;
        input.held =
            input.virtualButton.IsHeld() || std::any_of(input.buttonKeys.begin(), input.buttonKeys.end(),
                                                        [this](KeyCode key) { return keys[ToIndex(key)].IsHeld(); });
        input.down = input.held && !was;
        input.up = !input.held && was;

        float level = 0.0f;
        // Owners do not add up; the strongest level wins, so -0.3 and 0.8 give 0.8.
        for (const auto& [owner, value] : input.levels)
            level = Stronger(level, value);
        const float virtualValue = level + input.pendingDelta;
        input.pendingDelta = 0.0f;

        float axis = 0.0f, raw = 0.0f;
        for (const std::size_t row : input.rows) {
            const AxisMapping& mapping = mappingRows[row];
            // The dead zone affects only what is read. The stored value is left as it is, so a key
            // axis can keep climbing from step to step until it passes the threshold.
            const float value = Mathf::Abs(rowStates[row].value) < mapping.dead ? 0.0f : rowStates[row].value;
            axis = Stronger(axis, value);
            raw = Stronger(raw, rowStates[row].raw);
        }
        // Mapped rows and on-screen controls compete by magnitude, and a tie goes to the mapped
        // rows.
        input.axis = Stronger(axis, virtualValue);
        input.axisRaw = Stronger(raw, virtualValue);
    }
}

void InputSystem::SampleTouches(float delta)
{
    // Removes fingers whose end was shown last frame. An end is thus visible for one frame, and
    // the finger id becomes free only afterwards.
    std::erase_if(fingers, [](const Finger& finger) { return finger.endShown; });
    frameTouches.clear();
    for (Finger& finger : fingers) {
        Touch& touch = frameTouches.emplace_back();
        touch.fingerId = finger.fingerId;
        touch.position = finger.position;
        touch.deltaTime = delta;
        // A finger first appears as Began even if it has already lifted; its end follows in the
        // next frame, so a quick tap is not lost.
        if (!finger.shown) {
            touch.phase = TouchPhase::Began;
            finger.shown = true;
        } else {
            // Measured from the position last shown, so it covers all moves that arrived between
            // the two frames.
            touch.deltaPosition = finger.position - finger.shownPosition;
            if (finger.lifted) {
                touch.phase = finger.canceled ? TouchPhase::Canceled : TouchPhase::Ended;
                finger.endShown = true;
            } else {
                touch.phase = touch.deltaPosition.SqrMagnitude() > 0.0f ? TouchPhase::Moved : TouchPhase::Stationary;
            }
        }
        // Must come after the delta above, which still needs the previous position.
        finger.shownPosition = finger.position;
    }
}

}  // namespace engine
