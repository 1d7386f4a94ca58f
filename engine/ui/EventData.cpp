/*
 * Looks up the selected object, or gives null without an event system.
 */
#include "engine/ui/EventData.h"

#include "engine/ui/EventSystem.h"

namespace engine {

SceneObject* BaseEventData::GetSelectedObject() const
{
    return eventSystem ? eventSystem->GetCurrentSelectedGameObject() : nullptr;
}

}  // namespace engine
