#pragma once
#include "engine/core/Vector3.h"

namespace engine {
class Transform;
class SceneObject;
}  // namespace engine

namespace game {
class GunData;
}

namespace content {

// Where a gun's class puts its muzzle and the hands that hold it, in the model's space.
struct GunHold
{
    engine::Vector3 muzzle;
    engine::Vector3 rearHand;   // on the grip
    engine::Vector3 frontHand;  // under the fore-end
};

GunHold GunHoldOf(const game::GunData& row);

// The gun's look alone: an object "Model" under `parent`, built from primitives by the gun's class and painted by
// its rarity. Its first renderer is the body, whose material takes the tattoo layer.
engine::SceneObject* BuildGunModel(engine::Transform& parent, const game::GunData& row);
// The first-person hands and sleeves on the model, for the rig's guns.
void AddGunHands(engine::SceneObject& model, const game::GunData& row);

}  // namespace content
