/*
 * Registers and builds the first-person player: a body with movement, look and health components,
 * an eye-level node carrying two cameras, and a weapon holder with one gun per row of the gun
 * table. The world camera skips the gun layer and the gun camera draws just that layer on top. Rig
 * creates the cameras first because the guns and skill effects are handed pointers to them. The
 * hurt marker, the death camera and the crosshairs are made here too, with their sprites drawn
 * pixel by pixel in code.
 */
#include "content/combat/CombatParts.h"
#include "content/skills/SkillParts.h"
#include "content/battle/BattleGround.h"
#include "content/combat/GunModels.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "game/combat/CameraControl.h"
#include "game/combat/DeathCameraCtrl.h"
#include "game/combat/SimplePlayerHealth.h"
#include "game/enemies/buffs/CustomEntityLogic.h"
#include "game/combat/WeaponController.h"
#include "game/combat/WeaponManager.h"
#include "game/framework/data/DataManager.h"
#include "game/framework/data/GunData.h"

#include <cmath>
#include <functional>
#include <vector>

namespace content {

namespace {

using engine::SceneObject;
using engine::Vector3;

constexpr int FirstPersonGunLayer = 31;
constexpr const char* GunLayerName = "FPSGun";
constexpr float EyeHeight = 1.6f;  // arms above the root, which stands at the feet
// Half the 1.8 body height, so the capsule's bottom meets the root at the feet.
constexpr float BodyCentre = 0.9f;

SceneObject* Child(SceneObject& parent, const char* name)
{
    SceneObject* child = SceneObject::Create(name);
    child->GetTransform()->SetParent(parent.GetTransform(), false);
    return child;
}

// Looks the name up before setting it, so a layer already named FPSGun keeps its number and
// building a second rig changes nothing. Callers must use the returned number rather than assume
// 31.
int GunLayer()
{
    if (engine::LayerMask::NameToLayer(GunLayerName) < 0)
        engine::LayerMask::SetLayerName(FirstPersonGunLayer, GunLayerName);
    return engine::LayerMask::NameToLayer(GunLayerName);
}

// A white shape drawn on a transparent square by a rule over the offset from its centre.
std::shared_ptr<engine::Sprite> DrawnSprite(const std::function<bool(float x, float y, float r)>& ink, int size = 64)
{
    // The middle falls between pixels: for size 64 it is 31.5, so columns 0 and 63 lie equally far
    // from it and shapes come out symmetric.
    const float centre = float(size) * 0.5f - 0.5f;
    std::vector<engine::Color32> pixels(std::size_t(size * size), engine::Color32(0, 0, 0, 0));
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float dx = float(x) - centre, dy = float(y) - centre;
            if (ink(dx, dy, std::sqrt(dx * dx + dy * dy))) pixels[std::size_t(y * size + x)] = {255, 255, 255, 230};
        }
    return engine::Sprite::Create(std::make_shared<engine::Texture2D>(size, size, std::move(pixels)));
}

bool Ticks(float x, float y, float gap, float length)
{
    const bool vertical = std::fabs(x) < 1.2f && std::fabs(y) > gap && std::fabs(y) < gap + length;
    const bool horizontal = std::fabs(y) < 1.2f && std::fabs(x) > gap && std::fabs(x) < gap + length;
    return vertical || horizontal;
}

void CrossHairs(game::WeaponManager& holder)
{
    // The r < 1.5 dot covers the middle 2 by 2 pixels: their r is about 0.71, while the next
    // pixels out are at about 1.58.
    holder._pistolHair = DrawnSprite([](float x, float y, float r) { return Ticks(x, y, 6, 8) || r < 1.5f; });
    holder._riflerHair = DrawnSprite([](float x, float y, float) { return Ticks(x, y, 4, 12); });
    holder._snipeHair =
        DrawnSprite([](float x, float y, float r) { return Ticks(x, y, 2, 28) || std::fabs(r - 20.0f) < 1.0f; });
    holder._shotgunHair = DrawnSprite([](float, float, float r) { return std::fabs(r - 14.0f) < 1.3f || r < 1.5f; });
}

engine::Camera* MakeCamera(SceneObject& arms, const char* name, float fov, float depth, int mask)
{
    SceneObject* object = Child(arms, name);
    auto* camera = object->AddComponent<engine::Camera>();
    camera->fieldOfView = fov;
    camera->depth = depth;
    camera->cullingMask = mask;
    camera->nearClipPlane = 0.05f;
    return camera;
}

void Guns(SceneObject& container, const GunRigParts& parts)
{
    std::vector<game::GunData> rows;
    // A true result is taken as failure. It is logged and the rig is still built, with guns for
    // whatever rows were read, possibly none.
    if (game::DataManager::Instance()->CreateData(rows))
        engine::Log::Error("the rig has no guns: the gun table did not load");
    for (const game::GunData& row : rows)
        BuildGun(*container.GetTransform(), row, parts);
}

SceneObject* CrossHairCanvas(SceneObject& root, game::WeaponManager& holder)
{
    SceneObject* canvasObject = Child(root, "Canvas");
    canvasObject->AddComponent<engine::RectTransform>();
    canvasObject->AddComponent<engine::Canvas>()->sortingOrder = 1;
    canvasObject->AddComponent<engine::CanvasScaler>();
    SceneObject* crossHair = Child(*canvasObject, "CrossHair");
    auto* rect = crossHair->AddComponent<engine::RectTransform>();
    rect->SetAnchorMin({0.5f, 0.5f});
    rect->SetAnchorMax({0.5f, 0.5f});
    rect->SetSizeDelta({64.0f, 64.0f});
    holder.CrossHair = crossHair->AddComponent<engine::Image>();
    holder.CrossHair->raycastTarget = false;
    CrossHairs(holder);
    return crossHair;
}

void Rig(SceneObject& root)
{
    root.SetTag("Player");
    // A negative number means the layer name is unknown; the root then keeps the layer it has.
    if (const int player = engine::LayerMask::NameToLayer("Player"); player >= 0) root.SetLayer(player);
    const int gunLayer = GunLayer();
    auto* body = root.AddComponent<engine::CharacterController>();
    body->height = 1.8f;
    body->radius = 0.35f;
    body->center = {0.0f, BodyCentre, 0.0f};
    body->stepOffset = 0.35f;

    auto* controller = root.AddComponent<game::WeaponController>();
    auto* look = root.AddComponent<game::CameraControl>();
    root.AddComponent<game::CustomEntityLogic>();
    root.AddComponent<game::SimplePlayerHealth>()->hurtPrefab =
        engine::Resources::Load<engine::Template>("Prefabs/UI/HurtMarker");
    SceneObject* arms = Child(root, "Arms");
    arms->GetTransform()->SetLocalPosition({0.0f, EyeHeight, 0.0f});
    look->cc = body;
    look->arms = arms;
    look->minYValue = -75.0f;
    look->maxYValue = 75.0f;
    look->recoverTime = 12.0f;
    look->groundRayOrigin = {0.0f, BodyCentre, 0.0f};

    engine::Camera* view = MakeCamera(*arms, "Main Camera", 50.0f, 0.0f, ~(1 << gunLayer));
    view->GetSceneObject()->SetTag("MainCamera");
    engine::Camera* gunCamera = MakeCamera(*arms, "GunCamera", 40.0f, 1.0f, 1 << gunLayer);
    // This camera draws after the world camera because its depth is higher, and clearing just the
    // depth buffer keeps the world's picture behind it. The gun therefore does not sink into
    // nearby walls.
    gunCamera->clearFlags = engine::CameraClearFlags::Depth;

    SceneObject* holderObject = Child(*arms, "WeaponHolder");
    auto* holder = holderObject->AddComponent<game::WeaponManager>();
    SceneObject* weapons = Child(*holderObject, "Weapons");
    weapons->GetTransform()->SetLocalPosition({0.15f, -0.14f, 0.5f});
    weapons->GetTransform()->SetLocalEulerAngles({0.0f, -2.0f, 0.0f});  // the barrel points at the crosshair
    holder->_weaponsParent = weapons->GetTransform();
    controller->weaponManager = holder;
    controller->deathObj = engine::Resources::Load<engine::Template>("Prefabs/Player/DeathObj");

    const int bodies = engine::LayerMask::GetMask({"Enemy"});
    // Lists what shots pass through and is inverted below, so a layer added later can be hit
    // unless it is named here. The gun layer is included so that shots ignore the player's own
    // gun.
    const int notShootable = (1 << gunLayer) | engine::LayerMask::GetMask({"Player", "Ignore Raycast", "UI", "Bound",
                                                                           "Trigger", "PlayerTrigger"});
    // The values follow the field order of GunRigParts. Swapping the last two would still compile,
    // as both masks are ints.
    Guns(*weapons, {view, gunCamera, gunLayer, ~notShootable, bodies});
    AddThrowables(*holderObject, *holder, gunLayer);
    AddSkillEffects(root, {view->GetSceneObject(), gunCamera->GetSceneObject()});
    CrossHairCanvas(root, *holder);
}

// The damage-direction marker the HUD turns toward each attacker: a red arc above the centre.
void HurtMarker(SceneObject& root)
{
    auto* rect = root.AddComponent<engine::RectTransform>();
    rect->SetSizeDelta({360.0f, 360.0f});
    auto* image = root.AddComponent<engine::Image>();
    image->raycastTarget = false;
    image->color = {0.85f, 0.08f, 0.05f, 0.85f};
    // Ink lies between radius 101 and 119, inside a wedge of about 27 degrees either side of
    // straight up (x / y below 0.5). The ring is centred on the sprite, so turning the whole
    // square swings the arc round that centre.
    image->sprite = DrawnSprite(
        [](float x, float y, float r) { return y > 0.0f && std::fabs(r - 110.0f) < 9.0f && std::fabs(x) < 0.5f * y; },
        256);
}

void DeathObject(SceneObject& root)
{
    SceneObject* cameraObject = Child(root, "DeathCamera");
    // Above and behind the root, tilted 25 degrees down toward it.
    cameraObject->GetTransform()->SetLocalPosition({0.0f, 1.4f, -2.2f});
    cameraObject->GetTransform()->SetLocalEulerAngles({25.0f, 0.0f, 0.0f});
    cameraObject->SetTag("MainCamera");
    cameraObject->AddComponent<engine::Camera>()->fieldOfView = 55.0f;
    cameraObject->AddComponent<game::DeathCameraCtrl>();
}

}  // namespace

// Rig loads the death object and the hurt marker by these paths when it runs, so both need to be
// registered before a rig is instantiated.
void RegisterPlayerRig()
{
    engine::TemplateRegistry::Register("Prefabs/Player/DeathObj", DeathObject);
    engine::TemplateRegistry::Register("Prefabs/UI/HurtMarker", HurtMarker);
    engine::TemplateRegistry::Register(PlayerRigPath, Rig);
}

}  // namespace content
