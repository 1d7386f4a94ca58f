/*
 * Rebuilds the UI's pointer list from InputSystem on each read: touches first, then the mouse if
 * it may act as a pointer. Without a current engine or input system the list is empty.
 */
#include "engine/input/InputPointerSource.h"

#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"

namespace engine {

std::span<const PointerSample> InputPointerSource::ReadPointers()
{
    // The returned span views this vector, so it is valid only until the next call.
    samples.clear();
    Engine* engine = Engine::TryCurrent();
    InputSystem* input = engine ? engine->FindSubsystem<InputSystem>() : nullptr;
    if (!input) return samples;

    for (const Touch& touch : input->GetTouches()) {
        PointerSample& sample = samples.emplace_back();
        sample.pointerId = touch.fingerId;
        sample.kind = PointerKind::Touch;
        sample.position = touch.position;
        sample.pressed = touch.phase == TouchPhase::Began;
        // A cancelled touch also counts as released, so the UI is not left with a pressed pointer.
        sample.released = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
        sample.down = !sample.released;
    }
    if (input->IsMousePresent() && input->GetCursorLockState() != CursorLockMode::Locked) {
        PointerSample& mouse = samples.emplace_back();
        // Finger ids start at 0, so -1 cannot clash with one.
        mouse.pointerId = -1;
        mouse.kind = PointerKind::Mouse;
        mouse.position = input->GetMousePosition();
        mouse.pressed = input->GetKeyDown(KeyCode::Mouse0);
        mouse.released = input->GetKeyUp(KeyCode::Mouse0);
        mouse.down = input->GetKey(KeyCode::Mouse0);
        mouse.scrollDelta = input->GetMouseScrollDelta();
    }
    return samples;
}

}  // namespace engine
