#include "engine/ui/UIBehaviour.h"

#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* UIBehaviour::GetRectTransform() const
{
    // Cached: the object's transform only changes when a RectTransform replaces a plain one.
    const Transform* transform = GetTransform();
    if (transform != rectFor) {
        rectFor = transform;
        rect = dynamic_cast<RectTransform*>(const_cast<Transform*>(transform));
    }
    return rect;
}

}  // namespace engine
