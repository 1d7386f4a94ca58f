/*
 * Makes coloured boxes, a sun with a ground, and top-left screen texts for scenes assembled in
 * code. The ground is itself one of the solid boxes, so a change to the box builder affects it
 * too. Callers get the block or text back for further set-up.
 */
#include "content/scenes/SceneParts.h"

#include "content/ui/Layout.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Text.h"

#include <memory>

namespace content {

engine::SceneObject* AddSolidBlock(const std::string& name, engine::Vector3 position, engine::Vector3 size,
                                   engine::Color color, engine::Transform* parent)
{
    engine::SceneObject* block = engine::CreatePrimitive(engine::PrimitiveType::Cube);
    block->SetName(name);
    // Parented before placing, so position and size count in the parent's space; without a parent
    // they are world values.
    if (parent) block->GetTransform()->SetParent(parent, false);
    block->GetTransform()->SetLocalPosition(position);
    block->GetTransform()->SetLocalScale(size);
    block->AddComponent<engine::BoxCollider>();
    // A fresh material for each block, so recolouring one leaves the others alone.
    auto material = std::make_shared<engine::Material>("Standard");
    material->SetColor("_Color", color);
    block->GetComponent<engine::MeshRenderer>()->sharedMaterials = {material};
    return block;
}

void AddSunAndGround(float halfExtent, engine::Color groundColor)
{
    engine::SceneObject* sun = engine::SceneObject::Create("Sun");
    sun->GetTransform()->SetEulerAngles({50.0f, -30.0f, 0.0f});
    sun->AddComponent<engine::Light>()->type = engine::LightType::Directional;
    // A centre at -0.5 with a height of 1 puts the top face at y = 0; a half extent of 20 gives a
    // ground of 40 by 40.
    AddSolidBlock("Ground", {0.0f, -0.5f, 0.0f}, {halfExtent * 2.0f, 1.0f, halfExtent * 2.0f}, groundColor);
}

engine::Text* AddScreenText(engine::SceneObject& canvas, const std::string& name, engine::Vector2 position,
                            int fontSize)
{
    engine::Text* text = AddLabel(canvas, name, engine::Vector2{900.0f, fontSize * 1.5f}, "", fontSize,
                                  engine::Color::White(), engine::Text::TextAnchor::MiddleLeft);
    Place(text->GetSceneObject(), {0.0f, 1.0f}, position);
    return text;
}

}  // namespace content
