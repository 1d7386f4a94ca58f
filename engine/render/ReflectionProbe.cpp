/*
 * Gives each probe a process-wide id, keeps it registered with the render system while it is
 * enabled, and steps it round its six cube faces as they are drawn.
 */
#include "engine/render/ReflectionProbe.h"

#include "engine/core/Transform.h"
#include "engine/render/RenderSystem.h"

#include <atomic>
#include <cmath>

namespace engine {
namespace {
std::atomic<std::uint64_t> nextProbeId{1};
}

ReflectionProbe::ReflectionProbe() : id(nextProbeId++) {}

bool ReflectionProbe::Contains(Vector3 point) const
{
    // Only the probe's position moves the box: its rotation is ignored, and a point exactly on a
    // face counts as inside.
    const Vector3 offset = point - GetTransform()->GetPosition();
    return std::abs(offset.x) <= size.x * 0.5f && std::abs(offset.y) <= size.y * 0.5f &&
           std::abs(offset.z) <= size.z * 0.5f;
}

Bounds ReflectionProbe::GetBounds() const { return Bounds(GetTransform()->GetPosition(), size); }

void ReflectionProbe::AdvanceFace()
{
    nextFace = (nextFace + 1) % 6;
    ++facesDrawn;
}

void ReflectionProbe::OnEnable() { RenderSystem::Get().Register(*this); }

void ReflectionProbe::OnDisable() { RenderSystem::Get().Unregister(*this); }

}  // namespace engine
