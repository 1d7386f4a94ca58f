/*
 * Keeps a list of scripted pointers that calls change between frames, and hands out a snapshot of
 * it on each read. Each call finds its pointer by id and creates it when absent. A read also
 * closes the frame by clearing the one-frame state and dropping released touches.
 */
#include "engine/ui/PointerSource.h"

#include <algorithm>

namespace engine {

// The reference points into the vector, so it holds only until another pointer is added or
// removed. The kind matters only for a new pointer.
PointerSample& ScriptedPointerSource::Find(int pointerId, PointerKind kindIfNew)
{
    for (PointerSample& pointer : pointers)
        if (pointer.pointerId == pointerId) return pointer;
    PointerSample& added = pointers.emplace_back();
    added.pointerId = pointerId;
    added.kind = kindIfNew;
    return added;
}

void ScriptedPointerSource::Press(Vector2 position, int pointerId)
{
    PointerSample& pointer = Find(pointerId, pointerId < 0 ? PointerKind::Mouse : PointerKind::Touch);
    pointer.position = position;
    pointer.pressed = true;
    pointer.released = false;
    pointer.down = true;
}

void ScriptedPointerSource::MoveTo(Vector2 position, int pointerId)
{
    Find(pointerId, pointerId < 0 ? PointerKind::Mouse : PointerKind::Touch).position = position;
}

void ScriptedPointerSource::Release(int pointerId)
{
    PointerSample& pointer = Find(pointerId, pointerId < 0 ? PointerKind::Mouse : PointerKind::Touch);
    pointer.released = true;
    pointer.down = false;
}

void ScriptedPointerSource::Tap(Vector2 position, int pointerId)
{
    Press(position, pointerId);
    Release(pointerId);
}

void ScriptedPointerSource::MoveMouse(Vector2 position) { MoveTo(position, -1); }

void ScriptedPointerSource::Scroll(Vector2 delta, int pointerId)
{
    Find(pointerId, pointerId < 0 ? PointerKind::Mouse : PointerKind::Touch).scrollDelta += delta;
}

std::span<const PointerSample> ScriptedPointerSource::ReadPointers()
{
    // Copied before the flags are cleared; the returned span views this copy, so later calls do
    // not disturb it.
    delivered = pointers;
    for (PointerSample& pointer : pointers) {
        pointer.pressed = false;
        pointer.scrollDelta = {};
    }
    // Has to run before released is cleared, as that flag picks the touches to drop. A mouse stays
    // and can hover.
    std::erase_if(pointers, [](const PointerSample& p) { return p.released && p.kind == PointerKind::Touch; });
    for (PointerSample& pointer : pointers)
        pointer.released = false;
    return delivered;
}

}  // namespace engine
