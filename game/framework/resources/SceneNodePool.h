#pragma once
#include "engine/core/Quaternion.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/core/Vector3.h"
#include "game/framework/core/MonoSingleton.h"

#include <map>
#include <string>
#include <vector>

namespace game {

// Reuses objects that the game makes and drops often, grouped by the name of their template. Closing only
// deactivates; the next request for that template reactivates the first inactive copy. Emptied by each loading
// screen.
class SceneNodePool : public MonoSingleton<SceneNodePool>
{
public:
    // Every copy made from a template of that name, in creation order, active or not. A copy destroyed with its
    // scene reads as none until the next RemoveAll.
    std::map<std::string, std::vector<engine::Ref<engine::SceneObject>>> ObjectPools;

    engine::SceneObject* CreateObject(const engine::Template* original, engine::Vector3 position,
                                      engine::Quaternion rotation);
    // At the parent's world pose, then made its child keeping those values as local ones.
    engine::SceneObject* CreateObject(const engine::Template* original, engine::Transform* parent);
    // A copy of a live object (a layout's first row), pooled under the original's name, made the parent's last
    // child with the original's local layout.
    engine::SceneObject* CreateObject(engine::SceneObject* original, engine::Transform* parent);
    engine::SceneObject* GetObjectByName(const std::string& name) const;
    void Reset(engine::SceneObject* object);
    void CloseSceneNodeImmediately(engine::SceneObject* object);
    // Scaled seconds; a copy reused meanwhile is still closed when the delay runs out.
    void CloseSceneNodeDelay(engine::SceneObject* object, float delay);
    void CloseSceneNodeWithKey(const std::string& name);
    void DropDelayStopCoroutine();
    void RemoveKey(engine::SceneObject* object);
    void RemoveAll();

private:
    engine::Routine CloseAfter(engine::Ref<engine::SceneObject> object, float delay);
};

}  // namespace game
