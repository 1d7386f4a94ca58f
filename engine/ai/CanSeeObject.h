#pragma once
#include "engine/ai/TargetQuery.h"
#include "engine/ai/Task.h"

#include <vector>

namespace engine::ai {

/// Success when one of the candidate objects (see TargetQuery) is within `viewDistance`, inside the cone of
/// `fieldOfViewAngle` degrees around this body's forward (from its position plus `offset`, to the object's plus
/// `targetOffset`), and nothing outside `ignoreLayerMask` blocks the line between. The one nearest the centre
/// of the view goes to `returnedObject`. Candidates are taken at start.
class CanSeeObject : public Conditional
{
public:
    TargetQuery targets;
    SharedFloat fieldOfViewAngle = 90.0f;
    SharedFloat viewDistance = 1000.0f;
    int ignoreLayerMask = 1 << 2;  // "Ignore Raycast"
    SharedVector3 offset;
    SharedVector3 targetOffset;
    SharedSceneObject returnedObject;

    void DeclareFields(FieldList& fields) override;

protected:
    void OnStart() override;
    TaskStatus OnUpdate() override;

private:
    std::vector<Ref<SceneObject>> candidates;
};

}  // namespace engine::ai
