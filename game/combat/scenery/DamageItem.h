#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <vector>

namespace engine {
class Collider;
class Transform;
}  // namespace engine

namespace game {

// Scenery that falls apart when a car drives into it fast enough: its box collider goes, each child becomes a loose
// body with a hull of its own model, and some seconds after the last break the pieces lose their physics again and
// stay where they lie.
class DamageItem final : public engine::Behaviour
{
public:
    float damageVelocity = 30.0f;  // relative speed in m/s from which a car breaks it
    float releaseTime = 10.0f;     // seconds after the last break until the pieces lose their physics
    std::vector<engine::Ref<engine::Transform>> childs;  // the object's own transform and every one below it
    bool ignoreCarCollision = true;  // the pieces pass through the car's body (never through its wheels)

    bool IsBroken() const { return broken; }

protected:
    void Start() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    void Break(engine::Collider& car);
    void Loosen(engine::Transform& piece, engine::Collider& car);
    engine::Routine Release();

    engine::RoutineHandle release;
    bool releasing = false;
    bool broken = false;
};

}  // namespace game
