#include "content/vehicles/VehicleParts.h"

#include "content/ContentParts.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace content {

std::shared_ptr<engine::Material> Paint(engine::Color color, const char* shader)
{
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
    part->GetTransform()->SetParent(parent.GetTransform(), false);
    part->GetTransform()->SetLocalPosition(position);
    part->GetTransform()->SetLocalScale(scale);
    part->GetComponent<engine::MeshRenderer>()->sharedMaterials = {std::move(material)};
    return part;
}

void RegisterVehicleContent()
{
    RegisterCarTemplate();
    RegisterCarScene();
    RegisterBoatTemplates();
    RegisterBoatScene();
}

}  // namespace content
