/*
 * Small building blocks for enemy bodies and effects: AddChild makes a child on its parent's
 * layer, AddSkin puts a coloured mesh on such a child, and AddParticles sets up an emitter on the
 * object itself.
 */
#include "content/enemies/EnemyParts.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace content::enemies {

engine::SceneObject* AddChild(engine::SceneObject& parent, const std::string& name, engine::Vector3 at)
{
    engine::SceneObject* child = engine::SceneObject::Create(name);
    child->GetTransform()->SetParent(parent.GetTransform(), false);
    child->GetTransform()->SetLocalPosition(at);
    // Copied once, so a builder must set the parent's layer before it adds children.
    child->SetLayer(parent.GetLayer());
    return child;
}

engine::SceneObject* AddSkin(engine::SceneObject& parent, const std::string& name, engine::PrimitiveType shape,
                             engine::Vector3 at, engine::Vector3 scale, engine::Color colour)
{
    engine::SceneObject* part = AddChild(parent, name, at);
    part->GetTransform()->SetLocalScale(scale);
    auto* skin = part->AddComponent<engine::SkinnedMeshRenderer>();
    skin->sharedMesh = engine::GetPrimitiveMesh(shape);
    // Each part gets a material of its own, so recolouring one leaves the others alone.
    auto material = std::make_shared<engine::Material>("Standard");
    material->SetColor("_Color", colour);
    skin->sharedMaterials = {material};
    skin->rootBone = parent.GetTransform();
    return part;
}

void AddParticles(engine::SceneObject& root, engine::Color colour, float size, float speed, int burst, bool loop)
{
    auto* particles = root.AddComponent<engine::ParticleSystem>();
    particles->main.duration = loop ? 1.0f : 0.3f;
    particles->main.loop = loop;
    particles->main.startLifetime = loop ? 0.6f : 0.4f;
    particles->main.startSpeed = speed;
    particles->main.startSize = size;
    particles->main.startColor = colour;
    // Looping, `burst` is the rate per second; otherwise it is multiplied by ten over the 0.3
    // second duration, so 40 gives about 120 particles.
    particles->emission.rateOverTime = float(loop ? burst : burst * 10);
}

}  // namespace content::enemies
