#include "content/combat/GunModels.h"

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

struct Box
{
    PrimitiveType type;
    Vector3 position;
    Vector3 scale;
    Vector3 euler;
    int paint;  // 0 body, 1 metal, 2 accent
};

struct GunClass
{
    const char* controller;
    game::WeaponType weaponType;
    std::vector<Box> parts;
    Vector3 muzzle;
    Vector3 rearHand;   // on the grip
    Vector3 frontHand;  // under the fore-end
};

constexpr Vector3 Along{90.0f, 0.0f, 0.0f};  // a cylinder's axis turned to point forward

GunClass ClassOf(game::WeaponTypeEnum type)
{
    switch (type) {
    case game::WeaponTypeEnum::Psitol:
        return {"Pistol",
                game::WeaponType::PISTOL,
                {{PrimitiveType::Cube, {0, 0.02f, 0.04f}, {0.04f, 0.05f, 0.2f}, {}, 0},
                 {PrimitiveType::Cube, {0, -0.05f, -0.03f}, {0.035f, 0.11f, 0.045f}, {12, 0, 0}, 2},
                 {PrimitiveType::Cylinder, {0, 0.025f, 0.15f}, {0.018f, 0.03f, 0.018f}, Along, 1}},
                {0, 0.025f, 0.19f},
                {0, -0.06f, -0.03f},
                {-0.03f, -0.08f, -0.01f}};
    case game::WeaponTypeEnum::Submachine:
        return {"SMG",
                game::WeaponType::SMG,
                {{PrimitiveType::Cube, {0, 0, 0.05f}, {0.05f, 0.08f, 0.32f}, {}, 0},
                 {PrimitiveType::Cube, {0, -0.1f, 0.08f}, {0.03f, 0.16f, 0.04f}, {}, 1},
                 {PrimitiveType::Cube, {0, -0.07f, -0.06f}, {0.035f, 0.09f, 0.04f}, {12, 0, 0}, 2},
                 {PrimitiveType::Cylinder, {0, 0.01f, 0.27f}, {0.022f, 0.06f, 0.022f}, Along, 1}},
                {0, 0.01f, 0.34f},
                {0, -0.07f, -0.06f},
                {0, -0.05f, 0.16f}};
    case game::WeaponTypeEnum::Sniper:
        return {"Sniper",
                game::WeaponType::SR,
                {{PrimitiveType::Cube, {0, 0, 0.02f}, {0.05f, 0.08f, 0.6f}, {}, 0},
                 {PrimitiveType::Cube, {0, -0.03f, -0.36f}, {0.045f, 0.1f, 0.2f}, {}, 0},
                 {PrimitiveType::Cube, {0, -0.08f, 0.05f}, {0.03f, 0.09f, 0.06f}, {}, 1},
                 {PrimitiveType::Cylinder, {0, 0.085f, 0.02f}, {0.05f, 0.12f, 0.05f}, Along, 2},
                 {PrimitiveType::Cylinder, {0, 0.01f, 0.5f}, {0.02f, 0.2f, 0.02f}, Along, 1}},
                {0, 0.01f, 0.71f},
                {0, -0.07f, -0.1f},
                {0, -0.04f, 0.26f}};
    case game::WeaponTypeEnum::ShotGun:
        return {"ShotGun",
                game::WeaponType::SHOTGUN,
                {{PrimitiveType::Cube, {0, 0, -0.02f}, {0.06f, 0.08f, 0.45f}, {}, 0},
                 {PrimitiveType::Cylinder, {0, 0.02f, 0.36f}, {0.042f, 0.17f, 0.042f}, Along, 1},
                 {PrimitiveType::Cube, {0, -0.035f, 0.28f}, {0.05f, 0.05f, 0.16f}, {}, 2},
                 {PrimitiveType::Cube, {0, -0.04f, -0.3f}, {0.05f, 0.1f, 0.18f}, {}, 0}},
                {0, 0.02f, 0.54f},
                {0, -0.07f, -0.18f},
                {0, -0.07f, 0.28f}};
    case game::WeaponTypeEnum::Rifle:
        break;
    }
    return {"Rifle",
            game::WeaponType::SMG,
            {{PrimitiveType::Cube, {0, 0, 0.04f}, {0.05f, 0.09f, 0.46f}, {}, 0},
             {PrimitiveType::Cube, {0, -0.02f, -0.3f}, {0.04f, 0.085f, 0.2f}, {}, 0},
             {PrimitiveType::Cube, {0, -0.11f, 0.1f}, {0.032f, 0.16f, 0.055f}, {-12, 0, 0}, 1},
             {PrimitiveType::Cube, {0, 0.065f, 0.02f}, {0.02f, 0.03f, 0.14f}, {}, 2},
             {PrimitiveType::Cylinder, {0, 0.01f, 0.38f}, {0.02f, 0.12f, 0.02f}, Along, 1}},
            {0, 0.01f, 0.5f},
            {0, -0.07f, -0.08f},
            {0, -0.04f, 0.22f}};
}

// Body paint by rarity, then the metal, the accent, the gloves and the sleeves shared by all.
std::shared_ptr<engine::Material> Paint(int paint, int star)
{
    static const std::array<engine::Color, 4> shared{engine::Color{0.12f, 0.12f, 0.13f, 1.0f},
                                                     {0.55f, 0.5f, 0.42f, 1.0f},
                                                     {0.16f, 0.13f, 0.1f, 1.0f},
                                                     {0.27f, 0.31f, 0.2f, 1.0f}};
    static const std::array<engine::Color, 5> bodies{engine::Color{0.22f, 0.23f, 0.22f, 1.0f},
                                                     {0.30f, 0.33f, 0.22f, 1.0f},
                                                     {0.20f, 0.26f, 0.34f, 1.0f},
                                                     {0.38f, 0.30f, 0.18f, 1.0f},
                                                     {0.36f, 0.16f, 0.14f, 1.0f}};
    const engine::Color color =
        paint > 0 ? shared[std::size_t(paint - 1)] : bodies[std::size_t(std::clamp(star - 1, 0, 4))];
    auto material = std::make_shared<engine::Material>("Standard");
    material->SetColor("_Color", color);
    return material;
}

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
    if (!controller) engine::Log::Error("gun animator " + path + " is missing: the gun plays no animation");
    return controller;
}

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
    cameraObject->GetTransform()->SetLocalPosition({0, 0.085f, 0.2f});
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->fieldOfView = 8.0f;
    camera->nearClipPlane = 0.1f;
    camera->cullingMask = ~(1 << gunLayer);
    auto texture = std::make_shared<engine::RenderTexture>(256, 256, 16);
    camera->targetTexture = texture;
    SceneObject* lens = engine::CreatePrimitive(PrimitiveType::Quad);
    lens->GetTransform()->SetParent(model.GetTransform(), false);
    lens->GetTransform()->SetLocalPosition({0, 0.085f, -0.101f});
    lens->GetTransform()->SetLocalEulerAngles({0, 180.0f, 0});
    lens->GetTransform()->SetLocalScale({0.045f, 0.045f, 0.045f});
    auto material = std::make_shared<engine::Material>("Unlit/Texture");
    material->SetTexture("_MainTex", texture);
    lens->GetComponent<engine::MeshRenderer>()->sharedMaterials = {material};
    cameraObject->SetActive(false);
    return camera;
}

}  // namespace

SceneObject* BuildGun(engine::Transform& container, const game::GunData& row, const GunRigParts& parts)
{
    const GunClass gunClass = ClassOf(row.WeaponTypeEnum);
    SceneObject* gun = SceneObject::Create(row.GunName);
    gun->GetTransform()->SetParent(&container, false);
    SceneObject* model = SceneObject::Create("Model");
    model->GetTransform()->SetParent(gun->GetTransform(), false);
    std::vector<Box> boxes = gunClass.parts;
    // The hands that hold it, with the sleeves running back toward the view.
    boxes.push_back({PrimitiveType::Cube, gunClass.rearHand, {0.055f, 0.07f, 0.09f}, {}, 3});
    boxes.push_back({PrimitiveType::Cube,
                     gunClass.rearHand + Vector3(0.03f, -0.08f, -0.2f),
                     {0.08f, 0.08f, 0.34f},
                     {-25.0f, -8.0f, 0.0f},
                     4});
    boxes.push_back({PrimitiveType::Cube, gunClass.frontHand, {0.06f, 0.05f, 0.1f}, {}, 3});
    boxes.push_back({PrimitiveType::Cube,
                     gunClass.frontHand + Vector3(-0.09f, -0.07f, -0.2f),
                     {0.08f, 0.08f, 0.38f},
                     {-15.0f, 22.0f, 0.0f},
                     4});
    for (const Box& box : boxes) {
        SceneObject* part = engine::CreatePrimitive(box.type);
        part->GetTransform()->SetParent(model->GetTransform(), false);
        part->GetTransform()->SetLocalPosition(box.position);
        part->GetTransform()->SetLocalEulerAngles(box.euler);
        part->GetTransform()->SetLocalScale(box.scale);
        part->GetComponent<engine::MeshRenderer>()->sharedMaterials = {Paint(box.paint, row.Star)};
    }
    SceneObject* muzzle = SceneObject::Create("Muzzle");
    muzzle->GetTransform()->SetParent(model->GetTransform(), false);
    muzzle->GetTransform()->SetLocalPosition(gunClass.muzzle);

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
    script->viewFOV = gunClass.weaponType == game::WeaponType::SR ? 20.0f : 38.0f;
    script->shotGunBulletNum = gunClass.weaponType == game::WeaponType::SHOTGUN ? 8 : 0;
    script->shotMask = parts.shotMask;
    script->targetMask = parts.targetMask;
    if (gunClass.weaponType == game::WeaponType::SR) script->gunSRCamera = Scope(*model, parts.gunLayer);
    SetLayerRecursively(*gun, parts.gunLayer);
    gun->SetActive(false);
    return gun;
}

}  // namespace content
