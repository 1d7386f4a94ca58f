#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"

namespace content {

// Marks a first-scene manager's object to live for the run; the managers that declare their own creation step
// rely on the scene for that.
class KeepAlive : public engine::Behaviour
{
protected:
    void Awake() override { engine::DontDestroyOnLoad(GetSceneObject()); }
};

}  // namespace content
