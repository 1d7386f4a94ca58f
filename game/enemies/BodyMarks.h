#pragma once
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"

namespace engine {
class Collider;
class Transform;
}  // namespace engine

namespace game {

// What a hit and a death leave on an AI body, shared by the health components.

// Facing back along a shot's direction (identity for none): how blood leaves a wound.
engine::Quaternion FacingBackAlong(engine::Vector3 direction);
// An impulse along the shot on the struck part's rigid body, when it has one.
void PushStruckPart(engine::Collider& part, engine::Vector3 direction, float impulse);
// Fades the body's "Shadow" sprite out over a second.
void FadeShadow(engine::Transform& body);

}  // namespace game
