#pragma once
#include "engine/core/Color.h"
#include "engine/core/Vector3.h"
#include "engine/render/Mesh.h"

#include <memory>
#include <string>

namespace engine {
class Material;
class SceneObject;
}  // namespace engine

namespace content {

// The drivable car: the body tagged "Car" with its rigid body, four wheel colliders, lights, smoke and sounds.
inline constexpr const char* CarPath = "Prefabs/Vehicles/Car";
// The gunboats of either side ("Player" or "Enemy"), each with its shell and effects as hidden children.
inline constexpr const char* PlayerBoatPath = "Prefabs/Vehicles/PlayerBoat";
inline constexpr const char* EnemyBoatPath = "Prefabs/Vehicles/EnemyBoat";

void RegisterCarTemplate();
void RegisterCarScene();
void RegisterBoatTemplates();
void RegisterBoatScene();

// A lit material of one colour.
std::shared_ptr<engine::Material> Paint(engine::Color color, const char* shader = "Standard");
// A primitive under `parent` at a local pose and scale, drawn with `material`, without a collider.
engine::SceneObject* AddPart(engine::SceneObject& parent, const std::string& name, engine::PrimitiveType type,
                             engine::Vector3 position, engine::Vector3 scale,
                             std::shared_ptr<engine::Material> material);

// An empty child at a local position.
engine::SceneObject* AddEmpty(engine::SceneObject& parent, const std::string& name, engine::Vector3 position);
// The scene's main camera with the audio listener, under a plain sky of the colour.
engine::SceneObject* AddSceneCamera(engine::Vector3 position, engine::Color sky, float fieldOfView);

}  // namespace content
