#pragma once
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"

namespace engine {
class Transform;
class SceneObject;
}  // namespace engine

namespace game {
class GunData;
}

namespace content {

// What every gun of the rig is wired to.
struct GunRigParts
{
    engine::Camera* viewCamera = nullptr;
    engine::Camera* gunCamera = nullptr;
    int gunLayer = 0;    // the layer only the gun camera draws
    int shotMask = 0;    // what shots can hit
    int targetMask = 0;  // the layers of the roots that count as bodies
};

// One gun object for a gun-table row, built by its class from primitives, named by its GunName, inactive.
engine::SceneObject* BuildGun(engine::Transform& container, const game::GunData& row, const GunRigParts& parts);

}  // namespace content
