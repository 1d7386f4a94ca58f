#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Bounds.h"
#include "engine/core/Vector3.h"
#include "engine/physics/ColliderField.h"
#include "engine/physics/PhysicMaterial.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

namespace engine {

class PhysicsWorld;
class Rigidbody;

namespace detail {
struct BuiltShape;
struct ColliderState;
}  // namespace detail

/// Base of the shapes that collide and that queries find. A collider is in the physics world while it is enabled and
/// its object is active; it belongs to the nearest enabled Rigidbody on its object or above it, else it is static.
/// Designer fields may change at run time; the world applies them at the next fixed step or SyncTransforms.
class Collider : public Behaviour
{
public:
    ~Collider() override;

    PhysicMaterial material;

    /// The rigid body this collider moves with; none for a static collider.
    Rigidbody* GetAttachedRigidbody() const;
    /// The world-space box around the collider; empty while it is not in the world.
    Bounds GetBounds() const;
    bool IsInWorld() const;

protected:
    Collider();
    /// The settings; the copy joins the world with its own Bullet side when it is enabled.
    Collider(const Collider& other);
    void OnEnable() override;
    void OnDisable() override;

    /// The parameters the shape is built from; a change rebuilds it.
    using ShapeKey = std::array<float, 8>;
    virtual ShapeKey GetShapeKey() const = 0;
    /// The fields GetShapeKey reads, as one run of bytes (ColliderFields declared one after the other): a resting
    /// collider is compared by them, without a call, and only after some collider field was assigned. Empty: the
    /// key is compared at every step.
    virtual std::span<const std::byte> GetShapeFields() const { return {}; }
    /// The shape in the collider's own frame, scaled by the object's lossy scale; no shape for a wheel.
    virtual detail::BuiltShape MakeShape(Vector3 scale) const = 0;
    /// Where the shape's frame sits, in the object's local space.
    virtual Vector3 GetShapeCenter() const { return Vector3::Zero(); }
    /// Approximate volume, weighting the automatic centre of mass of a body with several colliders.
    virtual float GetVolume(Vector3 scale) const = 0;
    /// A triangle mesh: it cannot be part of a moving body's solid shape.
    virtual bool IsConcave() const { return false; }
    /// Moves by itself rather than with a rigid body (the character controller).
    virtual bool IsStandalone() const { return false; }

    // The Bullet side, owned by PhysicsWorld.
    std::unique_ptr<detail::ColliderState> physics;

private:
    friend class PhysicsWorld;
    // A static collider in the world: its transform and layer are watched, and its trigger flag and shape fields
    // are compared only at steps after a collider field was assigned, so that colliders standing still cost nothing.
    bool resting = false;
    bool restingKeyed = false;      // compared by its shape key at every step (it has no watched fields)
    std::uint32_t restingSlot = 0;  // in the world's list of resting colliders of its kind

public:
    // Last, beside the derived classes' shape fields, which a step reads with it.
    ColliderField<bool> isTrigger = false;
};

/// The bytes from `first` up to the end of `last`, for GetShapeFields.
template <class First, class Last>
std::span<const std::byte> ShapeFieldsOf(const First& first, const Last& last)
{
    const auto* begin = reinterpret_cast<const std::byte*>(&first);
    const auto* end = reinterpret_cast<const std::byte*>(&last) + sizeof(Last);
    return {begin, std::size_t(end - begin)};
}

}  // namespace engine
