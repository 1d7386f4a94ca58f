/*
 * Builds the pieces that vehicle templates and scenes are put together from: one-colour materials,
 * drawn primitives, empty child objects and a camera. A caller makes a material with Paint, hands
 * it to AddPart, and uses the returned pointer as the parent for further parts or empties.
 * RegisterVehicleContent is the single entry that registers the car's and the boats' templates and
 * scenes.
 */
#include "content/vehicles/VehicleParts.h"

#include "content/ContentParts.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"

namespace content {

std::shared_ptr<engine::Material> Paint(engine::Color color, const char* shader)
{
    // Each call makes a new material, so parts meant to share one must be given the same returned
    // pointer.
    auto material = std::make_shared<engine::Material>(shader);
    material->SetColor("_Color", color);
    return material;
}

engine::SceneObject* AddPart(engine::SceneObject& parent, const std::string& name, engine::PrimitiveType type,
                             engine::Vector3 position, engine::Vector3 scale,
                             std::shared_ptr<engine::Material> material)
{
    engine::SceneObject* part = engine::CreatePrimitive(type);
    part->SetName(name);
    // Parented first, so the position and scale below are set relative to `parent`.
    part->GetTransform()->SetParent(parent.GetTransform(), false);
    part->GetTransform()->SetLocalPosition(position);
    part->GetTransform()->SetLocalScale(scale);
    // Replaces the whole material list with this one entry. The renderer is used without a check,
    // so `type` must give an object that has one.
    part->GetComponent<engine::MeshRenderer>()->sharedMaterials = {std::move(material)};
    return part;
}

engine::SceneObject* AddEmpty(engine::SceneObject& parent, const std::string& name, engine::Vector3 position)
{
    engine::SceneObject* empty = engine::SceneObject::Create(name);
    empty->GetTransform()->SetParent(parent.GetTransform(), false);
    empty->GetTransform()->SetLocalPosition(position);
    return empty;
}

engine::SceneObject* AddSceneCamera(engine::Vector3 position, engine::Color sky, float fieldOfView)
{
    engine::SceneObject* camera = engine::SceneObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    auto* view = camera->AddComponent<engine::Camera>();
    view->fieldOfView = fieldOfView;
    view->backgroundColor = sky;
    camera->AddComponent<engine::AudioListener>();
    camera->GetTransform()->SetPosition(position);
    return camera;
}

void RegisterVehicleContent()
{
    RegisterCarTemplate();
    RegisterCarScene();
    RegisterBoatTemplates();
    RegisterBoatScene();
}

}  // namespace content
