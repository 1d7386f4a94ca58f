#pragma once
#include "engine/core/Behaviour.h"

namespace engine {

class RectTransform;

/// Base of UI components: a behaviour that hears about changes of its object's rect and place in the hierarchy.
/// The hooks run only while the component is active and enabled.
class UIBehaviour : public Behaviour
{
public:
    /// The object's RectTransform; none when the object has a plain Transform.
    RectTransform* GetRectTransform() const;

    // Called by RectTransform.
    /// The rect's size or pivot changed.
    virtual void OnRectTransformDimensionsChange() {}
    /// This object or an ancestor got a new parent.
    virtual void OnTransformParentChanged() {}
    /// A child was added, removed or moved among its siblings.
    virtual void OnTransformChildrenChanged() {}

protected:
    UIBehaviour() = default;
    UIBehaviour(const UIBehaviour& other) : Behaviour(other) {}

private:
    mutable const Transform* rectFor = nullptr;  // the transform the cached cast was made for
    mutable RectTransform* rect = nullptr;
};

}  // namespace engine
