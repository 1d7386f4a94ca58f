#pragma once
#include <cstdint>

namespace engine {

/// One digital control (a key, a button): how many sources hold it now, and what this frame shows.
/// Sources call Hold/Unhold at any time; Sample, once at the frame's start, shows at most one change per frame, so
/// a press and release between two frames is still seen: down in one frame, up in the next.
class ButtonState
{
public:
    void Hold()
    {
        if (holders++ == 0) AddEdge();
    }
    /// An unhold without a hold is ignored.
    void Unhold()
    {
        if (holders == 0) return;
        if (--holders == 0) AddEdge();
    }
    void UnholdAll()
    {
        if (holders == 0) return;
        holders = 0;
        AddEdge();
    }

    void Sample()
    {
        down = up = false;
        if (pendingEdges == 0) return;
        --pendingEdges;
        held = !held;
        (held ? down : up) = true;
    }

    bool IsHeld() const { return held; }
    bool IsDown() const { return down; }
    bool IsUp() const { return up; }
    /// Held by some source right now, whether or not a frame has shown it yet.
    bool IsHeldNow() const { return holders > 0; }

private:
    // A level change not yet shown. Changes alternate, so a count is enough; dropping one keeps the parity right
    // (the shown level still ends where the sources are) when a source flickers faster than the frames.
    void AddEdge() { pendingEdges = pendingEdges >= MaxPendingEdges ? pendingEdges - 1 : pendingEdges + 1; }

    static constexpr std::uint8_t MaxPendingEdges = 4;

    int holders = 0;
    std::uint8_t pendingEdges = 0;
    bool held = false;
    bool down = false;
    bool up = false;
};

}  // namespace engine
