/*
 * On entry hands its object, if there is one, to Destroy with a negative delay raised to 0, and
 * finishes at once without waiting for the delay.
 */
#include "engine/ai/DestroyOwner.h"

#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"

#include <algorithm>

namespace engine::ai {

void DestroyOwner::DeclareFields(FieldList& fields)
{
    fields.Add("sceneNode", sceneNode);
    fields.Add("delay", delay);
}

void DestroyOwner::OnEnter()
{
    if (SceneObject* target = GetOwnerDefault(sceneNode)) Destroy(target, std::max(0.0f, delay.Value()));
    Finish();
}

}  // namespace engine::ai
