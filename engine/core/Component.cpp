/*
 * Forwards a component's queries to its owning object. The component must already be attached,
 * because owner starts out null.
 */
#include "engine/core/Component.h"

#include "engine/core/SceneObject.h"

namespace engine {

Transform* Component::GetTransform() const { return owner->GetTransform(); }

const std::string& Component::GetName() const { return owner->GetName(); }

const std::string& Component::GetTag() const { return owner->GetTag(); }

bool Component::CompareTag(std::string_view tag) const { return owner->CompareTag(tag); }

}  // namespace engine
