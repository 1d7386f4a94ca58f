/*
 * Looks for the candidate nearest to the centre of the body's view and stores it in
 * `returnedObject`. OnStart gathers the candidates, then OnUpdate filters them by distance, angle
 * and line of sight, and answers Success or Failure in that same update.
 */
#include "engine/ai/CanSeeObject.h"

#include "engine/core/SceneObject.h"

namespace engine::ai {

void CanSeeObject::DeclareFields(FieldList& fields)
{
    targets.Declare(fields);
    fields.Add("fieldOfViewAngle", fieldOfViewAngle);
    fields.Add("viewDistance", viewDistance);
    fields.Add("ignoreLayerMask", ignoreLayerMask);
    fields.Add("offset", offset);
    fields.Add("targetOffset", targetOffset);
    fields.Add("returnedObject", returnedObject);
}

void CanSeeObject::OnStart() { targets.Collect(GetSceneObject(), candidates); }

TaskStatus CanSeeObject::OnUpdate()
{
    const Transform* self = GetTransform();
    // The offset is added along world axes; it does not turn with the body.
    const Vector3 eye = self->GetPosition() + offset.Value();
    const Vector3 forward = self->GetForward();
    // The angle is measured to either side of forward: a field of 90 accepts up to 45.
    const float halfAngle = fieldOfViewAngle.Value() * 0.5f;
    // Compared squared to spare a root: a view distance of 10 accepts squared lengths up to 100.
    const float sqrDistance = viewDistance.Value() * viewDistance.Value();
    SceneObject* best = nullptr;
    float bestAngle = 0.0f;
    for (const Ref<SceneObject>& candidate : candidates) {
        SceneObject* object = candidate.Get();
        if (!object || !object->IsActiveInHierarchy()) continue;
        const Vector3 point = object->GetTransform()->GetPosition() + targetOffset.Value();
        const Vector3 direction = point - eye;
        if (direction.SqrMagnitude() > sqrDistance) continue;
        const float angle = Vector3::Angle(forward, direction);
        // On equal angles the earlier candidate stays.
        if (angle > halfAngle || (best && angle >= bestAngle)) continue;
        // Tested last, so it runs just for candidates that would become the best.
        if (!HasLineOfSight(eye, *object->GetTransform(), point, ignoreLayerMask)) continue;
        best = object;
        bestAngle = angle;
    }
    // On Failure `returnedObject` keeps its earlier value.
    if (!best) return TaskStatus::Failure;
    returnedObject.SetValue(Ref<SceneObject>(best));
    return TaskStatus::Success;
}

}  // namespace engine::ai
