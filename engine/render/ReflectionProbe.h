#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Bounds.h"
#include "engine/core/Layers.h"
#include "engine/core/Vector3.h"

#include <cstdint>

namespace engine {

/// A small cubemap of the scene seen from the probe's place, which lit surfaces inside its box reflect. With the
/// quality's real-time reflection probes on (from quality level 2 up), the renderer redraws its faces on a budget
/// of one face a frame across all probes; otherwise, and outside every probe's box, surfaces reflect a plain sky.
class ReflectionProbe final : public Behaviour
{
public:
    ReflectionProbe();

    /// Pixels on a side of each face.
    int resolution = 64;
    /// The box around the probe (full extents) whose surfaces reflect it; where boxes overlap, the nearest probe.
    Vector3 size{20.0f, 20.0f, 20.0f};
    /// Surfaces look the reflection up where their mirrored view ray leaves the box, not from the probe's middle:
    /// right for a room or a street the box fits, wrong for open ground.
    bool boxProjection = false;
    /// How far inside the box its reflection fades out towards its faces, blending into the next probe's (or the
    /// sky); 0: a hard edge.
    float blendDistance = 1.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 200.0f;
    int cullingMask = LayerMask::Everything;

    /// Unique in the process, never 0: the renderer keys the cubemap by it.
    std::uint64_t GetId() const { return id; }
    bool Contains(Vector3 point) const;
    /// The box as world bounds.
    Bounds GetBounds() const;
    /// The face the renderer draws next (0..5: +X, -X, +Y, -Y, +Z, -Z) and how many faces it has drawn so far.
    int GetNextFace() const { return nextFace; }
    int GetFacesDrawn() const { return facesDrawn; }
    void AdvanceFace();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::uint64_t id = 0;
    int nextFace = 0;
    int facesDrawn = 0;
};

}  // namespace engine
