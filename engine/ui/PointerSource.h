#pragma once
#include "engine/core/Vector2.h"

#include <span>
#include <vector>

namespace engine {

enum class PointerKind
{
    Touch,  // exists only while the finger is down
    Mouse   // always present, so it can hover
};

/// One pointer in one frame. A touch pointer appears with pressed set and is gone the frame after released.
struct PointerSample
{
    int pointerId = 0;  // finger id; -1 for the mouse
    PointerKind kind = PointerKind::Touch;
    Vector2 position;       // screen pixels from the bottom-left corner
    bool pressed = false;   // went down this frame
    bool released = false;  // went up this frame (may come with pressed, for a tap shorter than a frame)
    bool down = false;      // held (after this frame's press and release)
    Vector2 scrollDelta;
};

/// Where the event system reads pointers from, once per frame. engine/input implements it over touches and the
/// mouse; tests use ScriptedPointerSource.
class PointerSource
{
public:
    virtual ~PointerSource() = default;
    /// This frame's pointers; the span stays valid until the next call.
    virtual std::span<const PointerSample> ReadPointers() = 0;
};

/// A pointer source driven by calls: press, move and release between frames; each read delivers the state and
/// then clears the one-frame flags.
class ScriptedPointerSource final : public PointerSource
{
public:
    void Press(Vector2 position, int pointerId = 0);
    void MoveTo(Vector2 position, int pointerId = 0);
    void Release(int pointerId = 0);
    /// Press and release in the same frame.
    void Tap(Vector2 position, int pointerId = 0);
    /// A hovering mouse (id -1) at `position`.
    void MoveMouse(Vector2 position);
    void Scroll(Vector2 delta, int pointerId = -1);

    std::span<const PointerSample> ReadPointers() override;

private:
    PointerSample& Find(int pointerId, PointerKind kindIfNew);

    std::vector<PointerSample> pointers;
    std::vector<PointerSample> delivered;
};

}  // namespace engine
