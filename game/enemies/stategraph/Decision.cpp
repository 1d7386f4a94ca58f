/*
 * Gives the soldiers' decisions their typed controller and a distance test that must pass before a
 * sense is consulted.
 */
#include "game/enemies/stategraph/Decision.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/enemies/stategraph/StateController.h"

namespace game::stategraph {

// The cast is unchecked, so the argument must really be a StateController.
StateController& Decision::Of(engine::ai::GraphController& controller)
{
    return static_cast<StateController&>(controller);
}

bool Decision::CheckTargetsInRadius(StateController& controller, float radius, const Sensed& sensed)
{
    engine::Transform* target = controller.aimTarget.Get();
    if (!target || radius <= 0.0f) return false;
    const engine::Transform* targetRoot = target->GetRoot();
    const auto near = engine::Physics::OverlapSphere(controller.GetTransform()->GetPosition(), radius,
                                                     controller.generalStats->targetMask);
    // Roots are compared so that any collider in the target's hierarchy counts. The first match
    // settles the answer, so sensed runs at most once.
    for (engine::Collider* collider : near)
        if (collider->GetTransform()->GetRoot() == targetRoot) return sensed(controller, *target);
    return false;
}

}  // namespace game::stategraph
