/*
 * Eases a camera toward its target's position plus the offset measured at start, then turns it to
 * face the target. The trigger callbacks only flip zMove, which the next FixedUpdate reads.
 */
#include "game/devtools/samples/CameraFollow.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"

#include <algorithm>

namespace game::samples {

void CameraFollow::Start()
{
    zMove = true;
    if (target) offset = GetTransform()->GetPosition() - target->GetPosition();
}

void CameraFollow::FixedUpdate()
{
    if (!target) return;
    engine::Transform* self = GetTransform();
    engine::Vector3 goal = target->GetPosition() + offset;
    // With zMove off z can grow but not shrink: at z 5, a goal of 3 becomes 5 and a goal of 7
    // stays.
    if (!zMove) goal.z = std::max(goal.z, self->GetPosition().z);
    self->SetPosition(engine::Vector3::Lerp(self->GetPosition(), goal, smoothing * engine::Time::DeltaTime()));
    self->LookAt(*target);
}

void CameraFollow::OnTriggerEnter(engine::Collider& other)
{
    if (other.CompareTag("Finish")) zMove = false;
}

void CameraFollow::OnTriggerExit(engine::Collider& /*other*/) { zMove = true; }

}  // namespace game::samples
