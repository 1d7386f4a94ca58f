/*
 * Finds the nearest eligible object by squared distance, from a candidate list gathered once at
 * start while positions, activity and sight are read at each update.
 */
#include "engine/ai/WithinDistance.h"

#include "engine/core/SceneObject.h"

namespace engine::ai {

void WithinDistance::DeclareFields(FieldList& fields)
{
    targets.Declare(fields);
    fields.Add("magnitude", magnitude);
    fields.Add("lineOfSight", lineOfSight);
    fields.Add("ignoreLayerMask", ignoreLayerMask);
    fields.Add("offset", offset);
    fields.Add("targetOffset", targetOffset);
    fields.Add("returnedObject", returnedObject);
}

void WithinDistance::OnStart()
{
    sqrMagnitude = magnitude.Value() * magnitude.Value();
    targets.Collect(GetSceneObject(), candidates);
}

TaskStatus WithinDistance::OnUpdate()
{
    const Vector3 from = GetTransform()->GetPosition() + offset.Value();
    SceneObject* nearest = nullptr;
    float nearestSqr = 0.0f;
    for (const Ref<SceneObject>& candidate : candidates) {
        SceneObject* object = candidate.Get();
        if (!object || !object->IsActiveInHierarchy() || !IsCandidate(*object)) continue;
        const Vector3 to = object->GetTransform()->GetPosition() + targetOffset.Value();
        const float sqr = (to - from).SqrMagnitude();
        // The limit is exclusive: with a magnitude of 5, a squared distance of 25 fails. On a tie
        // the earlier candidate stays.
        if (sqr >= sqrMagnitude || (nearest && sqr >= nearestSqr)) continue;
        // Tested last, so sight is checked only for objects that would become the nearest.
        if (lineOfSight.Value() && !HasLineOfSight(from, *object->GetTransform(), to, ignoreLayerMask)) continue;
        nearest = object;
        nearestSqr = sqr;
    }
    if (!nearest) return TaskStatus::Failure;
    // Written on success only; after a failure the variable keeps its earlier object.
    returnedObject.SetValue(Ref<SceneObject>(nearest));
    return TaskStatus::Success;
}

}  // namespace engine::ai
