/*
 * Builds the tattoo list's row and, for use outside the list, the sample alone. Both go through
 * AddSample, which sets up a small scene of a ball, a camera and a light beside the picture, and
 * hands the camera, ball and renderer to the PaintItem. That component must therefore exist before
 * AddSample is called. The row adds the mark and the buttons around the sample, and is registered
 * as a builder under PaintItemPath.
 */
#include "content/arsenal/ArsenalPanels.h"
#include "content/ui/Layout.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RecyclingListItem.h"
#include "engine/ui/RectTransform.h"
#include "game/menus/arsenal/PaintItem.h"
#include "game/menus/arsenal/Weapon3DItem.h"

namespace content {

namespace {
using engine::Color;
using engine::SceneObject;
using engine::Vector3;

const Color Gold{1.0f, 0.85f, 0.3f, 1.0f};

// Setting a layer on an object does not reach its children, so this walks the whole tree below it.
void OnPreviewLayer(SceneObject& object)
{
    object.SetLayer(game::Weapon3DItem::Layer);
    for (int i = 0; i < object.GetTransform()->GetChildCount(); ++i)
        OnPreviewLayer(*object.GetTransform()->GetChild(i)->GetSceneObject());
}

// The picture of `size` showing the sample, and under `root` a gunmetal ball that wears the tattoo, turned so that
// its spin about its forward axis is a spin about the vertical, with the camera and light that film it.
SceneObject* AddSample(SceneObject& root, game::PaintItem& item, engine::Vector2 size)
{
    SceneObject* picture = AddRectChild(root, "Icon_Paint", size);
    item.Icon_Paint = picture->AddComponent<engine::RawImage>();
    // Lets touches pass through the picture to whatever lies behind it.
    item.Icon_Paint->raycastTarget = false;

    game::Weapon3DItem::NameLayer();
    // Holds the ball, camera and light together, so that OnPreviewLayer below moves them to the
    // preview layer and leaves the picture, a child of `root`, on its own.
    SceneObject* stage = SceneObject::Create("Sample");
    stage->GetTransform()->SetParent(root.GetTransform(), false);
    SceneObject* plate = engine::CreatePrimitive(engine::PrimitiveType::Sphere);
    plate->SetName("Item3D");
    plate->GetTransform()->SetParent(stage->GetTransform(), false);
    // The camera stays at the stage's origin, so at the stage's own scale the ball, 0.4 in radius,
    // spans depths 1.6 to 2.4, inside the clip planes at 0.5 and 4. At 40 degrees the view is
    // about 1.46 high there, and the ball fills a little over half of it.
    plate->GetTransform()->SetLocalPosition({0.0f, 0.0f, 2.0f});
    plate->GetTransform()->SetLocalEulerAngles({-90.0f, 0.0f, 0.0f});
    plate->GetTransform()->SetLocalScale({0.8f, 0.8f, 0.8f});
    auto base = std::make_shared<engine::Material>("Tattoo");
    base->SetColor("_Color", Color{0.32f, 0.34f, 0.36f, 1.0f});
    plate->GetComponent<engine::MeshRenderer>()->sharedMaterials = {base};

    SceneObject* cameraObject = SceneObject::Create("Camera3D");
    cameraObject->GetTransform()->SetParent(stage->GetTransform(), false);
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->fieldOfView = 40.0f;
    camera->nearClipPlane = 0.5f;
    camera->farClipPlane = 4.0f;
    camera->clearFlags = engine::CameraClearFlags::SolidColor;
    // Zero alpha, so the area around the ball is cleared to transparent rather than to black.
    camera->backgroundColor = Color{0.0f, 0.0f, 0.0f, 0.0f};
    // The mask is a set of bits, hence the shift. The samples share this one layer, so it keeps
    // out the rest of the scene but does not tell one sample from another.
    camera->cullingMask = 1 << game::Weapon3DItem::Layer;
    SceneObject* lightObject = SceneObject::Create("Light");
    lightObject->GetTransform()->SetParent(cameraObject->GetTransform(), false);
    lightObject->GetTransform()->SetLocalEulerAngles({20.0f, -20.0f, 0.0f});
    auto* light = lightObject->AddComponent<engine::Light>();
    light->intensity = 1.2f;
    light->cullingMask = 1 << game::Weapon3DItem::Layer;
    // Must come after the ball, camera and light have been parented, or the walk would miss them.
    OnPreviewLayer(*stage);

    item.Camera3D = camera;
    item.Item3D = plate;
    item.mesh = plate->GetComponent<engine::MeshRenderer>();
    return picture;
}

// One tattoo: its spinning sample on the left, the gun that wears it, and the Use and Clear buttons.
void BuildPaintItem(SceneObject& root)
{
    root.AddComponent<engine::RectTransform>()->SetSizeDelta({560.0f, 280.0f});
    root.AddComponent<engine::RecyclingListItem>();
    root.AddComponent<engine::Image>()->color = Color{0.12f, 0.13f, 0.16f, 1.0f};
    auto* item = root.AddComponent<game::PaintItem>();
    SceneObject* picture = AddSample(root, *item, {game::PaintItem::PictureWidth, game::PaintItem::PictureHeight});
    Place(picture, {0.0f, 0.5f}, {20.0f, 0.0f});

    // The mark names the gun that wears the tattoo and holds its Clear; Use stands in its place otherwise.
    SceneObject* mark = AddImage(root, "Select", {340.0f, 220.0f}, Color{0.16f, 0.3f, 0.2f, 0.9f})->GetSceneObject();
    Place(mark, {1.0f, 0.5f}, {-20.0f, 0.0f});
    item->Select = mark;
    // The labels and Clear are children of the mark, so they show and hide with it, while Use
    // hangs from the root and has to be switched separately.
    item->text_GunName = AddLabel(*mark, "GunName", {320.0f, 60.0f}, "", 30);
    Place(item->text_GunName->GetSceneObject(), {0.5f, 1.0f}, {0.0f, -20.0f});
    item->mainGunUsed =
        Localise(AddLabel(*mark, "MainGun", {320.0f, 40.0f}, "MAIN WEAPON", 24, Gold), "1306")->GetSceneObject();
    Place(item->mainGunUsed.Get(), {0.5f, 1.0f}, {0.0f, -80.0f});
    item->btn_Clear =
        Localise(AddButton(*mark, "Clear", {220.0f, 84.0f}, AtlasSprite("OtherAtlas", "BtnBlue"), "CLEAR", 32), "1305");
    Place(item->btn_Clear->GetSceneObject(), {0.5f, 0.0f}, {0.0f, 12.0f});
    item->btn_Use =
        Localise(AddButton(root, "Use", {220.0f, 96.0f}, AtlasSprite("OtherAtlas", "BtnYellow"), "USE", 34), "1257");
    Place(item->btn_Use->GetSceneObject(), {1.0f, 0.5f}, {-90.0f, 0.0f});
}
}  // namespace

// Fills in only the picture, camera, ball and renderer of the PaintItem; the mark, labels and
// buttons are not built here, so callers must not count on them.
game::PaintItem* AddTattooSample(SceneObject& parent, const std::string& name, engine::Vector2 size)
{
    SceneObject* holder = AddRectChild(parent, name, size);
    auto* item = holder->AddComponent<game::PaintItem>();
    AddSample(*holder, *item, size);
    return item;
}

void RegisterPaintItem() { engine::TemplateRegistry::Register(std::string(PaintItemPath), BuildPaintItem); }

}  // namespace content
