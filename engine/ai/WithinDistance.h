#pragma once
#include "engine/ai/TargetQuery.h"
#include "engine/ai/Task.h"

#include <vector>

namespace engine::ai {

/// Success when one of the candidate objects (see TargetQuery) lies within `magnitude` of this body (positions
/// plus `offset` and `targetOffset`, in world space), and with `lineOfSight` can also be seen; the nearest such
/// object goes to `returnedObject`. Candidates and the squared threshold are taken at start: a class deriving
/// from this one may change `magnitude` in its OnStart before calling this OnStart.
class WithinDistance : public Conditional
{
public:
    TargetQuery targets;
    SharedFloat magnitude = 5.0f;
    SharedBool lineOfSight = false;
    int ignoreLayerMask = 1 << 2;  // "Ignore Raycast"
    SharedVector3 offset;
    SharedVector3 targetOffset;
    SharedSceneObject returnedObject;

    void DeclareFields(FieldList& fields) override;

protected:
    void OnStart() override;
    TaskStatus OnUpdate() override;

    /// Whether a collected object may be found (a derived condition can pass over some, e.g. the dead).
    virtual bool IsCandidate(const SceneObject& /*object*/) const { return true; }

    float sqrMagnitude = 0.0f;

private:
    std::vector<Ref<SceneObject>> candidates;
};

}  // namespace engine::ai
