#pragma once
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace game {

// Shows or hides a layout's optional part; a part the layout leaves out is skipped.
inline void ShowObject(const engine::Ref<engine::SceneObject>& object, bool shown)
{
    if (engine::SceneObject* part = object.Get()) part->SetActive(shown);
}

}  // namespace game
