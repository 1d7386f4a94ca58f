/*
 * Registers the menu scene and builds it in code when it loads. The 3D stage comes first, with
 * camera, sun, ambient light, hangar blocks, reflection probe, event system, icon filler and
 * player model; then the canvas is made and the main panel is put on it. Camera, sun and probe
 * share one layer mask that leaves out the layer of the 3D weapon items, so a change to one mask
 * belongs in all three.
 */
#include "content/ContentParts.h"
#include "content/arsenal/ArsenalPanels.h"
#include "content/panels/MainPanelLayout.h"
#include "content/ui/Layout.h"
#include "engine/core/Quaternion.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/ReflectionProbe.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/EventSystem.h"
#include "game/menus/arsenal/StageCameraFit.h"
#include "game/menus/arsenal/Weapon3DItem.h"
#include "game/menus/arsenal/WeaponIconFiller.h"

namespace content {

namespace {
void AddBlock(const char* name, engine::PrimitiveType type, engine::Vector3 position, engine::Vector3 scale,
              engine::Color color)
{
    engine::SceneObject* block = engine::CreatePrimitive(type);
    block->SetName(name);
    block->GetTransform()->SetPosition(position);
    block->GetTransform()->SetLocalScale(scale);
    // A primitive without a mesh renderer is left uncoloured, and its null pointer is not
    // followed.
    if (auto* renderer = block->GetComponent<engine::MeshRenderer>()) renderer->GetMaterial()->SetMainColor(color);
}

// The stage behind the menu: a hangar floor with crates, where the player model stands.
void BuildStage()
{
    engine::SceneObject* cameraObject = engine::SceneObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->clearFlags = engine::CameraClearFlags::SolidColor;
    camera->backgroundColor = engine::Color{0.09f, 0.12f, 0.16f, 1.0f};
    // 1 << Layer is the bit of the weapon items' layer and ~ flips the mask, so the camera draws
    // every layer but that one; a layer of 3, for instance, would clear the bit worth 8.
    camera->cullingMask = ~(1 << game::Weapon3DItem::Layer);
    // A long lens on the soldier, moved left so that he stands in the home tab's gap between the rank card and the
    // gun cards.
    auto* fit = cameraObject->AddComponent<game::StageCameraFit>();
    fit->wideFieldOfView = 30.0f;
    // Taken from the fit component so that the camera opens with the same angle the component
    // starts from.
    camera->fieldOfView = fit->wideFieldOfView;
    cameraObject->GetTransform()->SetPosition(engine::Vector3(-0.25f, 1.2f, -6.6f));
    cameraObject->GetTransform()->SetRotation(engine::Quaternion::Euler(2.0f, 0.0f, 0.0f));

    engine::SceneObject* sun = engine::SceneObject::Create("Directional Light");
    auto* light = sun->AddComponent<engine::Light>();
    light->intensity = 1.1f;
    light->color = engine::Color{1.0f, 0.94f, 0.85f, 1.0f};
    light->cullingMask = ~(1 << game::Weapon3DItem::Layer);
    light->shadows = engine::LightShadows::Soft;
    sun->GetTransform()->SetRotation(engine::Quaternion::Euler(50.0f, -30.0f, 0.0f));
    // Ambient light belongs to the render system's environment, not to an object of this scene, so
    // removing the sun leaves it in place.
    engine::RenderSystem::Get().environment.ambient = engine::Color{0.32f, 0.36f, 0.42f, 1.0f};

    AddBlock("Floor", engine::PrimitiveType::Plane, {0.0f, 0.0f, 4.0f}, {4.0f, 1.0f, 4.0f},
             {0.22f, 0.25f, 0.28f, 1.0f});
    // A cube stands on the floor when its centre is at half its height: 4 for this wall of 8, 0.75
    // for the crate of 1.5.
    AddBlock("BackWall", engine::PrimitiveType::Cube, {0.0f, 4.0f, 14.0f}, {40.0f, 8.0f, 1.0f},
             {0.16f, 0.19f, 0.23f, 1.0f});
    AddBlock("Pedestal", engine::PrimitiveType::Cylinder, {0.0f, 0.1f, 1.0f}, {1.0f, 0.1f, 1.0f},
             {0.85f, 0.6f, 0.15f, 1.0f});
    AddBlock("CrateLeft", engine::PrimitiveType::Cube, {-4.2f, 0.75f, 5.0f}, {1.5f, 1.5f, 1.5f},
             {0.45f, 0.36f, 0.22f, 1.0f});
    // Rests on the crate below it: 1.5 + 1.2 / 2 = 2.1.
    AddBlock("CrateLeftTop", engine::PrimitiveType::Cube, {-4.0f, 2.1f, 5.2f}, {1.2f, 1.2f, 1.2f},
             {0.5f, 0.4f, 0.25f, 1.0f});
    AddBlock("CrateRight", engine::PrimitiveType::Cube, {4.5f, 0.9f, 6.0f}, {1.8f, 1.8f, 1.8f},
             {0.3f, 0.38f, 0.3f, 1.0f});
    AddBlock("Barrel", engine::PrimitiveType::Cylinder, {3.0f, 0.6f, 4.0f}, {0.8f, 0.6f, 0.8f},
             {0.6f, 0.18f, 0.14f, 1.0f});

    // In front of the soldier: his gun and gear reflect the hangar.
    engine::SceneObject* probeObject = engine::SceneObject::Create("Reflection Probe");
    probeObject->GetTransform()->SetPosition(engine::Vector3(0.0f, 1.2f, -0.5f));
    auto* probe = probeObject->AddComponent<engine::ReflectionProbe>();
    probe->size = engine::Vector3(14.0f, 8.0f, 14.0f);
    probe->cullingMask = ~(1 << game::Weapon3DItem::Layer);

    engine::SceneObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    engine::SceneObject::Create("WeaponIconFiller")->AddComponent<game::WeaponIconFiller>();
    BuildMenuPlayerModel();
}
}  // namespace

// The menu scene: its camera and 3D stage, the event system, and the menu frame over them.
void RegisterMenuScene()
{
    engine::SceneRegistry::Register("界面", 2, [](engine::Scene&) {
        BuildStage();
        // The main panel is built onto the canvas, so the canvas has to exist first.
        engine::SceneObject* canvas = BuildUICanvas();
        BuildMainPanel(*canvas);
    });
}

}  // namespace content
