#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Mathf.h"
#include "engine/core/Ref.h"

#include <string>
#include <vector>

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

namespace game::vehicles {

class ShipController;

// A gunboat's turret base: after its start delay it picks the nearest object of the other side (a "Player" boat
// aims at "Enemy" objects and the reverse) and turns toward it while it is within range.
class AllPaoTong final : public engine::Behaviour
{
public:
    engine::Ref<engine::SceneObject> closest;
    std::vector<engine::Ref<engine::SceneObject>> gos;
    float FireStartTime = 0.0f;
    // Squared distance of the current choice: a later candidate wins only by being nearer than that.
    float distance = engine::Mathf::Infinity;
    float radius = 0.0f;
    engine::Ref<engine::Transform> myTransform;
    engine::Ref<engine::Transform> targetTransform;
    float rotationAngle = 360.0f;  // the aiming cone, degrees
    float aaa = 0.0f;              // seconds since start

    const std::string& GetTargetTag() const { return targetTag; }

protected:
    void Start() override;
    void Update() override;

private:
    void Choose();
    void Aim();
    void Forget();
    ShipController* GetShip() const;

    std::string targetTag;  // empty: the parent has neither side's tag and the turret stays idle
};

}  // namespace game::vehicles
