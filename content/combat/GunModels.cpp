/*
 * Assembles a complete gun from a gun-table row: the drawn model with hands, a muzzle point, an
 * animator and a GunScript filled with stats, cameras and hit masks. The weapon class chooses the
 * controller and the weapon type, and the weapon type in turn decides the zoom, the pellet count
 * and whether a scope is fitted. The layer is applied once everything hangs under the gun, and the
 * gun is switched off last.
 */
#include "content/combat/GunModels.h"

#include "content/combat/GunModel.h"

#include "engine/anim/AnimatorAssets.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "game/combat/GunScript.h"
#include "game/framework/data/GunData.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace content {

namespace {

using engine::PrimitiveType;
using engine::SceneObject;
using engine::Vector3;

// What the rig's gun of each class plays and shoots like.
struct GunClass
{
    const char* controller;
    game::WeaponType weaponType;
};

GunClass ClassOf(game::WeaponTypeEnum type)
{
    switch (type) {
    case game::WeaponTypeEnum::Psitol:
        return {"Pistol", game::WeaponType::PISTOL};
    case game::WeaponTypeEnum::Submachine:
        return {"SMG", game::WeaponType::SMG};
    case game::WeaponTypeEnum::Sniper:
        return {"Sniper", game::WeaponType::SR};
    case game::WeaponTypeEnum::ShotGun:
        return {"ShotGun", game::WeaponType::SHOTGUN};
    case game::WeaponTypeEnum::Rifle:
        break;
    }
    // A rifle has its own controller but shares the SMG weapon type, so the choices made below by
    // weapon type treat it like a submachine gun.
    return {"Rifle", game::WeaponType::SMG};
}

// Visits the object and then its children, depth first. Objects attached after the call keep their
// own layer.
void SetLayerRecursively(SceneObject& object, int layer)
{
    object.SetLayer(layer);
    for (int i = 0; i < object.GetTransform()->GetChildCount(); ++i)
        SetLayerRecursively(*object.GetTransform()->GetChild(i)->GetSceneObject(), layer);
}

engine::RuntimeAnimatorControllerPtr Controller(const char* name)
{
    const std::string path = std::string("Animators/Guns/") + name;
    auto controller = engine::AnimatorAssets::LoadController(engine::Resources::GetAssetsRoot(), path);
    // A missing controller is logged and returned as null, so the gun is still built and just does
    // not animate.
    if (!controller) engine::Log::Error("gun animator " + path + " is missing: the gun plays no animation");
    return controller;
}

// Makes a new stats object on each call, so guns of one class do not share changes to it.
std::shared_ptr<game::WeaponStats> Stats(game::WeaponType type)
{
    auto stats = std::make_shared<game::WeaponStats>();
    stats->weaponType = type;
    stats->muzzleFlash = engine::Resources::Load<engine::Template>("Prefabs/Effect/MuzzleFlash");
    stats->shot = engine::Resources::Load<engine::Template>("Prefabs/Effect/Tracer");
    stats->sparks = engine::Resources::Load<engine::Template>("Prefabs/Effect/Sparks");
    stats->bulletHole = engine::Resources::Load<engine::Template>("Prefabs/Effect/BulletHole");
    return stats;
}

// A sniper's scope draws the view through its lens from a narrow camera.
engine::Camera* Scope(SceneObject& model, int gunLayer)
{
    SceneObject* cameraObject = SceneObject::Create("ScopeCamera");
    cameraObject->GetTransform()->SetParent(model.GetTransform(), false);
    // On the scope tube's axis (y 0.085) and ahead of its front end, which is at 0.02 + 0.12 =
    // 0.14.
    cameraObject->GetTransform()->SetLocalPosition({0, 0.085f, 0.2f});
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->fieldOfView = 8.0f;
    camera->nearClipPlane = 0.1f;
    // Leaves out the gun layer, so the gun, its hands and the lens itself do not show up in the
    // scope's picture.
    camera->cullingMask = ~(1 << gunLayer);
    auto texture = std::make_shared<engine::RenderTexture>(256, 256, 16);
    camera->targetTexture = texture;
    SceneObject* lens = engine::CreatePrimitive(PrimitiveType::Quad);
    lens->GetTransform()->SetParent(model.GetTransform(), false);
    // The tube's rear end is at 0.02 - 0.12 = -0.10; the extra 0.001 puts the lens just behind it,
    // so the two surfaces do not flicker through each other.
    lens->GetTransform()->SetLocalPosition({0, 0.085f, -0.101f});
    lens->GetTransform()->SetLocalEulerAngles({0, 180.0f, 0});
    lens->GetTransform()->SetLocalScale({0.045f, 0.045f, 0.045f});
    auto material = std::make_shared<engine::Material>("Unlit/Texture");
    material->SetTexture("_MainTex", texture);
    lens->GetComponent<engine::MeshRenderer>()->sharedMaterials = {material};
    // Off at first, so the extra view is not rendered until the camera is switched on; the lens
    // itself stays active.
    cameraObject->SetActive(false);
    return camera;
}

}  // namespace

SceneObject* BuildGun(engine::Transform& container, const game::GunData& row, const GunRigParts& parts)
{
    const GunClass gunClass = ClassOf(row.WeaponTypeEnum);
    SceneObject* gun = SceneObject::Create(row.GunName);
    gun->GetTransform()->SetParent(&container, false);
    SceneObject* model = BuildGunModel(*gun->GetTransform(), row);
    AddGunHands(*model, row);
    SceneObject* muzzle = SceneObject::Create("Muzzle");
    muzzle->GetTransform()->SetParent(model->GetTransform(), false);
    muzzle->GetTransform()->SetLocalPosition(GunHoldOf(row).muzzle);

    auto* animator = gun->AddComponent<engine::Animator>();
    animator->SetRuntimeAnimatorController(Controller(gunClass.controller));
    auto* script = gun->AddComponent<game::GunScript>();
    script->id = row.ID;
    script->weaponStats = Stats(gunClass.weaponType);
    script->gunMuzzle = muzzle->GetTransform();
    script->gunCamera = parts.gunCamera;
    script->viewCamera = parts.viewCamera;
    script->gunFOVLerp = true;
    script->viewFOVLerp = true;
    script->gunFOV = 30.0f;
    // A smaller angle zooms in more: 20 degrees for a sniper, 38 for the rest.
    script->viewFOV = gunClass.weaponType == game::WeaponType::SR ? 20.0f : 38.0f;
    script->shotGunBulletNum = gunClass.weaponType == game::WeaponType::SHOTGUN ? 8 : 0;
    script->shotMask = parts.shotMask;
    script->targetMask = parts.targetMask;
    // Must come before the layer pass below, or the lens would stay off the gun layer and be drawn
    // by the wrong cameras.
    if (gunClass.weaponType == game::WeaponType::SR) script->gunSRCamera = Scope(*model, parts.gunLayer);
    SetLayerRecursively(*gun, parts.gunLayer);
    gun->SetActive(false);
    return gun;
}

}  // namespace content
