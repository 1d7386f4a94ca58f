/*
 * Builds gun models out of cubes and cylinders, picking the shape by weapon class and the body
 * colour by star. ShapeOf holds the one table of parts, muzzle and hand points; GunHoldOf exposes
 * the points and BuildGunModel turns the parts into objects. AddGunHands then hangs hands and
 * sleeves on the same model at those points, so moving a hand point moves the drawn hand too.
 * Shapes, objects and materials are made afresh on each call.
 */
#include "content/combat/GunModel.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/framework/data/GunData.h"
#include "game/menus/arsenal/PaintItem.h"

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

namespace content {

namespace {

using engine::PrimitiveType;
using engine::SceneObject;
using engine::Vector3;

// One primitive of a model, placed in the model's local space; euler is in degrees.
struct Box
{
    PrimitiveType type;
    Vector3 position;
    Vector3 scale;
    Vector3 euler;
    // AddGunHands also uses 3 for gloves and 4 for sleeves. Paint indexes its shared colours with
    // paint - 1, so 4 is the highest value allowed.
    int paint;  // 0 body, 1 metal, 2 accent
};

struct GunShape
{
    std::vector<Box> parts;
    Vector3 muzzle;
    Vector3 rearHand;   // on the grip
    Vector3 frontHand;  // under the fore-end
};

constexpr Vector3 Along{90.0f, 0.0f, 0.0f};  // a cylinder's axis turned to point forward

// In these tables z runs forward along the barrel and y runs up. Each shape lists its body first,
// which is what makes the body the model's first renderer, so keep that order when adding parts.
GunShape ShapeOf(game::WeaponTypeEnum type)
{
    switch (type) {
    case game::WeaponTypeEnum::Psitol:
        // The muzzle's z is the barrel's centre 0.15 plus its y scale 0.03 plus 0.01, which makes
        // 0.19, so a longer barrel needs its muzzle moved too.
        return {{{PrimitiveType::Cube, {0, 0.02f, 0.04f}, {0.04f, 0.05f, 0.2f}, {}, 0},
                 {PrimitiveType::Cube, {0, -0.05f, -0.03f}, {0.035f, 0.11f, 0.045f}, {12, 0, 0}, 2},
                 {PrimitiveType::Cylinder, {0, 0.025f, 0.15f}, {0.018f, 0.03f, 0.018f}, Along, 1}},
                {0, 0.025f, 0.19f},
                {0, -0.06f, -0.03f},
                {-0.03f, -0.08f, -0.01f}};
    case game::WeaponTypeEnum::Submachine:
        return {{{PrimitiveType::Cube, {0, 0, 0.05f}, {0.05f, 0.08f, 0.32f}, {}, 0},
                 {PrimitiveType::Cube, {0, -0.1f, 0.08f}, {0.03f, 0.16f, 0.04f}, {}, 1},
                 {PrimitiveType::Cube, {0, -0.07f, -0.06f}, {0.035f, 0.09f, 0.04f}, {12, 0, 0}, 2},
                 {PrimitiveType::Cylinder, {0, 0.01f, 0.27f}, {0.022f, 0.06f, 0.022f}, Along, 1}},
                {0, 0.01f, 0.34f},
                {0, -0.07f, -0.06f},
                {0, -0.05f, 0.16f}};
    case game::WeaponTypeEnum::Sniper:
        // The fourth part is the scope tube. GunModels.cpp places the scope's camera and lens by
        // its numbers (y 0.085, rear end at 0.02 - 0.12 = -0.10), so the two must change together.
        return {{{PrimitiveType::Cube, {0, 0, 0.02f}, {0.05f, 0.08f, 0.6f}, {}, 0},
                 {PrimitiveType::Cube, {0, -0.03f, -0.36f}, {0.045f, 0.1f, 0.2f}, {}, 0},
                 {PrimitiveType::Cube, {0, -0.08f, 0.05f}, {0.03f, 0.09f, 0.06f}, {}, 1},
                 {PrimitiveType::Cylinder, {0, 0.085f, 0.02f}, {0.05f, 0.12f, 0.05f}, Along, 2},
                 {PrimitiveType::Cylinder, {0, 0.01f, 0.5f}, {0.02f, 0.2f, 0.02f}, Along, 1}},
                {0, 0.01f, 0.71f},
                {0, -0.07f, -0.1f},
                {0, -0.04f, 0.26f}};
    case game::WeaponTypeEnum::ShotGun:
        return {{{PrimitiveType::Cube, {0, 0, -0.02f}, {0.06f, 0.08f, 0.45f}, {}, 0},
                 {PrimitiveType::Cylinder, {0, 0.02f, 0.36f}, {0.042f, 0.17f, 0.042f}, Along, 1},
                 {PrimitiveType::Cube, {0, -0.035f, 0.28f}, {0.05f, 0.05f, 0.16f}, {}, 2},
                 {PrimitiveType::Cube, {0, -0.04f, -0.3f}, {0.05f, 0.1f, 0.18f}, {}, 0}},
                {0, 0.02f, 0.54f},
                {0, -0.07f, -0.18f},
                {0, -0.07f, 0.28f}};
    case game::WeaponTypeEnum::Rifle:
        // Rifle takes the shape after the switch, as does any value outside the enum.
        break;
    }
    return {{{PrimitiveType::Cube, {0, 0, 0.04f}, {0.05f, 0.09f, 0.46f}, {}, 0},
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
    // A star outside 1 to 5 is clamped so that it cannot read past the table: star 0 gives index 0
    // and star 9 gives index 4. The paint number is used as it comes, so it must lie within 0 to
    // 4.
    const engine::Color color =
        paint > 0 ? shared[std::size_t(paint - 1)] : bodies[std::size_t(std::clamp(star - 1, 0, 4))];
    // The body takes the tattoo layer, shining and showing it as the tattoo samples do; the rest draws plain.
    auto material = std::make_shared<engine::Material>(paint == 0 ? "Tattoo" : "Standard");
    material->SetColor("_Color", color);
    if (paint == 0) {
        material->SetFloat(game::PaintItem::Shine, game::PaintItem::SampleShine);
        material->SetFloat(game::PaintItem::TattooBrightness, game::PaintItem::SampleTattooBrightness);
    }
    return material;
}

// Makes a separate material for each part, so changing one part's material leaves the others
// alone.
void AddParts(SceneObject& model, const std::vector<Box>& boxes, int star)
{
    for (const Box& box : boxes) {
        SceneObject* part = engine::CreatePrimitive(box.type);
        // Parented first, without keeping the world pose, so the values below are read in the
        // model's space.
        part->GetTransform()->SetParent(model.GetTransform(), false);
        part->GetTransform()->SetLocalPosition(box.position);
        part->GetTransform()->SetLocalEulerAngles(box.euler);
        part->GetTransform()->SetLocalScale(box.scale);
        part->GetComponent<engine::MeshRenderer>()->sharedMaterials = {Paint(box.paint, star)};
    }
}

}  // namespace

GunHold GunHoldOf(const game::GunData& row)
{
    const GunShape shape = ShapeOf(row.WeaponTypeEnum);
    return {shape.muzzle, shape.rearHand, shape.frontHand};
}

SceneObject* BuildGunModel(engine::Transform& parent, const game::GunData& row)
{
    SceneObject* model = SceneObject::Create("Model");
    model->GetTransform()->SetParent(&parent, false);
    AddParts(*model, ShapeOf(row.WeaponTypeEnum).parts, row.Star);
    return model;
}

// Call this after BuildGunModel: the hands are appended behind the gun's own parts, so the body
// stays first. Sleeve offsets are added to the hand point, so a pistol's rear sleeve is centred at
// (0, -0.06, -0.03) + (0.03, -0.08, -0.2) = (0.03, -0.14, -0.23).
void AddGunHands(SceneObject& model, const game::GunData& row)
{
    const GunHold hold = GunHoldOf(row);
    // The hands that hold it, with the sleeves running back toward the view.
    AddParts(model,
             {{PrimitiveType::Cube, hold.rearHand, {0.055f, 0.07f, 0.09f}, {}, 3},
              {PrimitiveType::Cube,
               hold.rearHand + Vector3(0.03f, -0.08f, -0.2f),
               {0.08f, 0.08f, 0.34f},
               {-25.0f, -8.0f, 0.0f},
               4},
              {PrimitiveType::Cube, hold.frontHand, {0.06f, 0.05f, 0.1f}, {}, 3},
              {PrimitiveType::Cube,
               hold.frontHand + Vector3(-0.09f, -0.07f, -0.2f),
               {0.08f, 0.08f, 0.38f},
               {-15.0f, 22.0f, 0.0f},
               4}},
             row.Star);
}

}  // namespace content
