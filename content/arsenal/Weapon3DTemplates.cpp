/*
 * Answers for template names under one prefix by looking the name up in the gun table and
 * returning a builder for that gun. The builder assembles a small scene under the root: the model,
 * scaled to a common size and centred, and a camera with its own light that renders into its own
 * texture. One layer ties them together, as camera and light are masked to it. A name without a
 * row gets an empty builder.
 */
#include "content/arsenal/ArsenalPanels.h"
#include "content/combat/GunModel.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "game/framework/data/DataManager.h"
#include "game/framework/data/GunData.h"
#include "game/menus/arsenal/Weapon3DItem.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace content {

namespace {
using engine::SceneObject;
using engine::Vector3;

constexpr int IconWidth = 512;
constexpr int IconHeight = 256;
constexpr float GunLength = 1.0f;  // every gun is shown at this length, unless it is too tall for the picture
constexpr float GunHeight = 0.38f;
constexpr float CameraDistance = 1.15f;

// The gun table, read once: the templates answer only for its names.
std::optional<game::GunData> RowNamed(std::string_view name)
{
    // Shared by all calls. If CreateData returns something that tests true, the rows are dropped,
    // and because the table is then empty the next call loads it again.
    static std::vector<game::GunData> rows;
    if (rows.empty() && game::DataManager::Instance()->CreateData(rows)) rows.clear();
    const auto row = std::find_if(rows.begin(), rows.end(), [name](const auto& gun) { return gun.GunName == name; });
    if (row == rows.end()) return std::nullopt;
    // Returns a copy, so the caller holds nothing that points into the table.
    return *row;
}

// Sets the layer on the object and, by recursion, on everything below it.
void SetLayer(SceneObject& object, int layer)
{
    object.SetLayer(layer);
    for (int i = 0; i < object.GetTransform()->GetChildCount(); ++i)
        SetLayer(*object.GetTransform()->GetChild(i)->GetSceneObject(), layer);
}

// The model centred in a pivot (child 0, what turns) and scaled to fill the picture.
engine::MeshRenderer* AddGun(SceneObject& root, const game::GunData& row)
{
    SceneObject* pivot = SceneObject::Create("Gun");
    pivot->GetTransform()->SetParent(root.GetTransform(), false);
    SceneObject* model = BuildGunModel(*pivot->GetTransform(), row);
    std::vector<engine::MeshRenderer*> parts = model->GetComponentsInChildren<engine::MeshRenderer>(true);
    // A model without meshes stays unscaled, and the null ends up in the item's MyMat.
    if (parts.empty()) return nullptr;
    engine::Bounds bounds = *parts.front()->GetBounds();
    for (const engine::MeshRenderer* part : parts)
        if (const auto box = part->GetBounds()) bounds.Encapsulate(*box);
    // The smaller factor wins, so neither limit is passed. A gun 2.0 long and 0.5 high gets
    // min(0.5, 0.76) = 0.5; one 1.0 long and 0.76 high gets min(1.0, 0.5) = 0.5 and is shown half
    // as long. The floor of 0.01 keeps a flat model from dividing by zero.
    const float scale = std::min(GunLength / std::max(bounds.extents.z * 2.0f, 0.01f),
                                 GunHeight / std::max(bounds.extents.y * 2.0f, 0.01f));
    model->GetTransform()->SetLocalScale(Vector3::One() * scale);
    // Scaling moves the centre to center * scale, so that is the amount to shift back.
    model->GetTransform()->SetLocalPosition(-bounds.center * scale);
    return parts.front();
}

// The camera looks at the gun's right side from a little above and behind, so the muzzle points right.
void AddCamera(SceneObject& root)
{
    SceneObject* cameraObject = SceneObject::Create("Camera");
    cameraObject->GetTransform()->SetParent(root.GetTransform(), false);
    // Normalising first makes CameraDistance the real distance, whatever the direction's numbers
    // are.
    cameraObject->GetTransform()->SetLocalPosition(Vector3(0.93f, 0.3f, -0.25f).Normalized() * CameraDistance);
    cameraObject->GetTransform()->LookAt(Vector3::Zero());
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->fieldOfView = 30.0f;
    camera->nearClipPlane = 0.1f;
    camera->farClipPlane = 5.0f;
    camera->clearFlags = engine::CameraClearFlags::SolidColor;
    // Alpha 0 leaves the picture transparent around the gun.
    camera->backgroundColor = engine::Color{0.0f, 0.0f, 0.0f, 0.0f};
    camera->cullingMask = 1 << game::Weapon3DItem::Layer;
    camera->targetTexture = std::make_shared<engine::RenderTexture>(IconWidth, IconHeight, 16);

    SceneObject* lightObject = SceneObject::Create("Light");
    // As a child of the camera the light keeps its angle to the view.
    lightObject->GetTransform()->SetParent(cameraObject->GetTransform(), false);
    lightObject->GetTransform()->SetLocalEulerAngles({35.0f, 25.0f, 0.0f});
    auto* light = lightObject->AddComponent<engine::Light>();
    light->intensity = 1.25f;
    light->color = engine::Color{1.0f, 0.96f, 0.9f, 1.0f};
    light->cullingMask = 1 << game::Weapon3DItem::Layer;
}

void BuildPreview(SceneObject& root, const game::GunData& row)
{
    game::Weapon3DItem::NameLayer();
    // Runs before AddCamera so that the pivot becomes child 0 of the root.
    engine::MeshRenderer* body = AddGun(root, row);
    AddCamera(root);
    auto* item = root.AddComponent<game::Weapon3DItem>();
    item->MyMat = body;
    // Found by name, so this has to match the name given in AddCamera.
    item->_itemCamera = root.GetTransform()->Find("Camera")->GetSceneObject()->GetComponent<engine::Camera>();
    // Comes last because it reaches just the objects that exist by now; a part added later would
    // keep its own layer and be missed by the camera's mask.
    SetLayer(root, game::Weapon3DItem::Layer);
}
}  // namespace

void RegisterWeapon3DTemplates()
{
    engine::TemplateRegistry::RegisterFamily("Prefabs/3DWeapon/", [](std::string_view name) {
        engine::Template::Builder builder;
        // The row is copied into the builder, which can therefore run after this lookup has
        // returned.
        if (auto row = RowNamed(name)) builder = [gun = *row](SceneObject& root) { BuildPreview(root, gun); };
        return builder;
    });
}

}  // namespace content
