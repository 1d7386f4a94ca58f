/*
 * Builds the menu's soldier in code: a chain of bones, one skinned mesh over them, and rigid
 * pieces of kit. BuildMenuSoldier makes the bones first, since the skin, the kit, the gun hold and
 * the grip all take their transforms from that array. The skin is gathered as rings of vertices,
 * joined into tubes for the torso and the limbs, then moved into a mesh. Vertices and bindposes
 * both come from the standing pose, so nothing may bend the bones before AddSkin has run.
 */
#include "content/arsenal/MenuSoldier.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorAssets.h"
#include "engine/core/Mathf.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/menus/arsenal/SoldierGrip.h"

#include <array>
#include <cmath>
#include <memory>
#include <vector>

namespace content {

namespace {
using engine::BoneWeight;
using engine::Color;
using engine::PrimitiveType;
using engine::SceneObject;
using engine::Transform;
using engine::Vector3;

// Each value is at once the row in Skeleton, the slot in the bone arrays and the bone number in
// the vertex weights. A new bone needs its value and its row at the same position, after its
// parent.
enum Bone
{
    Hips,
    Spine,
    Chest,
    Neck,
    Head,
    UpperArmL,
    ForearmL,
    HandL,
    UpperArmR,
    ForearmR,
    HandR,
    ThighL,
    ShinL,
    FootL,
    ThighR,
    ShinR,
    FootR,
    BoneCount
};

struct BoneSpec
{
    const char* name;
    int parent;  // -1: the soldier's own object
    // Offset from the parent bone, not from the ground: the foot joint ends up at 0.95 - 0.03 -
    // 0.42 - 0.42 = 0.08.
    Vector3 at;
};

// Standing with the arms hanging, facing +Z; his right is +X. The feet stand at 0.
constexpr std::array<BoneSpec, BoneCount> Skeleton{{{"Hips", -1, {0, 0.95f, 0}},
                                                    {"Spine", Hips, {0, 0.2f, 0}},
                                                    {"Chest", Spine, {0, 0.22f, 0}},
                                                    {"Neck", Chest, {0, 0.16f, 0}},
                                                    {"Head", Neck, {0, 0.08f, 0}},
                                                    {"UpperArmL", Chest, {-0.2f, 0.08f, 0}},
                                                    {"ForearmL", UpperArmL, {-0.03f, -0.29f, 0}},
                                                    {"HandL", ForearmL, {0, -0.28f, 0}},
                                                    {"UpperArmR", Chest, {0.2f, 0.08f, 0}},
                                                    {"ForearmR", UpperArmR, {0.03f, -0.29f, 0}},
                                                    {"HandR", ForearmR, {0, -0.28f, 0}},
                                                    {"ThighL", Hips, {-0.1f, -0.03f, 0}},
                                                    {"ShinL", ThighL, {0, -0.42f, 0}},
                                                    {"FootL", ShinL, {0, -0.42f, 0}},
                                                    {"ThighR", Hips, {0.1f, -0.03f, 0}},
                                                    {"ShinR", ThighR, {0, -0.42f, 0}},
                                                    {"FootR", ShinR, {0, -0.42f, 0}}}};

// The three spare slots name bone 0, which is Hips, but their zero weights keep it from pulling
// the vertex.
BoneWeight On(int bone) { return {{bone, 0, 0, 0}, {1, 0, 0, 0}}; }
BoneWeight Between(int a, int b, float towardB) { return {{a, b, 0, 0}, {1 - towardB, towardB, 0, 0}}; }

// One cross-section of a tube: an ellipse across Y around `center`, moved by `weight`.
struct Ring
{
    Vector3 center;
    float rx, rz;
    BoneWeight weight;
};

// The growing mesh. The four vertex lists run in parallel, so vertices go in through Add, and
// `triangles` refers to them by the index it returns.
struct SkinData
{
    std::vector<Vector3> vertices, normals;
    std::vector<engine::Vector2> uvs;
    std::vector<BoneWeight> weights;
    std::vector<std::uint32_t> triangles;

    std::uint32_t Add(Vector3 position, Vector3 normal, engine::Vector2 uv, const BoneWeight& weight)
    {
        vertices.push_back(position);
        normals.push_back(normal);
        uvs.push_back(uv);
        weights.push_back(weight);
        return std::uint32_t(vertices.size() - 1);
    }
    // Wound clockwise seen from `outward`, as front faces are.
    void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c, Vector3 outward)
    {
        // The cross product tells which side the corners face as listed; if that is against
        // `outward`, swapping two of them turns the triangle over. Callers may pass corners in
        // either order.
        const Vector3 face = Vector3::Cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
        if (Vector3::Dot(face, outward) < 0) std::swap(b, c);
        triangles.insert(triangles.end(), {a, b, c});
    }
};

constexpr int Sides = 14;

void AddCap(SkinData& skin, const Ring& ring, std::uint32_t first, float facing)
{
    const Vector3 up(0, facing, 0);
    const std::uint32_t middle = skin.Add(ring.center, up, {0.5f, 0.5f}, ring.weight);
    for (std::uint32_t s = 0; s < Sides; ++s)
        skin.Triangle(middle, first + s, first + (s + 1) % Sides, up);
}

// Needs at least two rings, as the V coordinate divides by rings.size() - 1, and radii other than
// 0 for the normals. Side s of ring r sits at first + r * Sides + s, whatever tubes were added
// before.
void AddTube(SkinData& skin, const std::vector<Ring>& rings)
{
    const std::uint32_t first = std::uint32_t(skin.vertices.size());
    for (std::size_t r = 0; r < rings.size(); ++r)
        for (int s = 0; s < Sides; ++s) {
            const float angle = 2 * engine::Mathf::PI * float(s) / Sides;
            const float c = std::cos(angle), n = std::sin(angle);
            const Ring& ring = rings[r];
            // An ellipse's normal is not the direction from its centre, hence the division by the
            // radii. With rx 0.2 and rz 0.12 at 45 degrees, x and z stand as 5 to 8.3 before
            // normalising. The narrowing between rings is left out, so Y stays 0.
            skin.Add(ring.center + Vector3(ring.rx * c, 0, ring.rz * n),
                     Vector3(c / ring.rx, 0, n / ring.rz).Normalized(),
                     {float(s) / Sides, float(r) / float(rings.size() - 1)}, ring.weight);
        }
    for (std::uint32_t r = 0; r + 1 < rings.size(); ++r)
        for (std::uint32_t s = 0; s < Sides; ++s) {
            // One wall panel, with a and b on this ring and c and d on the next. With first 0, r 1
            // and s 13 they are 27, 14, 41 and 28: the modulo joins the last side to the first.
            const std::uint32_t a = first + r * Sides + s, b = first + r * Sides + (s + 1) % Sides;
            const std::uint32_t c = a + Sides, d = b + Sides;
            const Vector3 outward = skin.normals[a] + skin.normals[b] + skin.normals[c];
            skin.Triangle(a, b, c, outward);
            skin.Triangle(b, d, c, outward);
        }
    AddCap(skin, rings.front(), first, 1);
    AddCap(skin, rings.back(), first + std::uint32_t(rings.size() - 1) * Sides, -1);
}

// An arm or a leg from its three joints, the two halves blended over the middle joint.
std::vector<Ring> Limb(const std::array<Vector3, 3>& joint, int upper, int lower, std::array<float, 3> radius)
{
    struct Step
    {
        float t;  // 0 at the top joint, 1 at the middle, 2 at the end
        float towardLower;
    };
    // Most of the weight passes from the upper to the lower bone between 0.82 and 1.18, with an
    // even split at the joint, so a knee or elbow bends in a curve rather than a sharp fold.
    constexpr Step Steps[] = {{0, 0}, {0.5f, 0}, {0.82f, 0.15f}, {1, 0.5f}, {1.18f, 0.85f}, {1.6f, 1}, {2, 1}};
    std::vector<Ring> rings;
    for (const Step& step : Steps) {
        // A plain cast of t would give half 2 at the last step and read past the third joint; this
        // way t = 2 is half 1 with f = 1. For t = 1.18 on an arm, f is 0.18 and the radius 0.055 -
        // 0.01 * 0.18 = 0.0532.
        const int half = step.t < 1 ? 0 : 1;
        const float f = step.t - float(half);
        const Vector3 center = Vector3::Lerp(joint[std::size_t(half)], joint[std::size_t(half) + 1], f);
        const float r = engine::Mathf::Lerp(radius[std::size_t(half)], radius[std::size_t(half) + 1], f);
        rings.push_back({center, r, r, Between(upper, lower, step.towardLower)});
    }
    return rings;
}

// These heights are written by hand and must follow Skeleton, where Spine stands at 0.95 + 0.2 =
// 1.15 and Chest at 1.37. The limbs read their joints from the bones, so moving a bone shifts them
// but not this table.
std::vector<Ring> Torso()
{
    struct Section
    {
        float y, rx, rz;
        BoneWeight weight;
    };
    const Section sections[] = {{0.82f, 0.165f, 0.11f, On(Hips)},
                                {0.95f, 0.17f, 0.11f, On(Hips)},
                                {1.05f, 0.155f, 0.1f, Between(Hips, Spine, 0.5f)},
                                {1.15f, 0.16f, 0.1f, On(Spine)},
                                {1.27f, 0.18f, 0.115f, Between(Spine, Chest, 0.5f)},
                                {1.4f, 0.2f, 0.12f, On(Chest)},
                                {1.49f, 0.19f, 0.11f, On(Chest)},
                                {1.55f, 0.075f, 0.07f, Between(Chest, Neck, 0.5f)},
                                {1.64f, 0.055f, 0.055f, On(Neck)}};
    std::vector<Ring> rings;
    for (const Section& s : sections)
        rings.push_back({{0, s.y, 0}, s.rx, s.rz, s.weight});
    return rings;
}

std::shared_ptr<engine::Material> Paint(Color color)
{
    auto material = std::make_shared<engine::Material>("Standard");
    material->SetMainColor(color);
    return material;
}

void AddSkin(SceneObject& soldier, const std::array<Transform*, BoneCount>& bones, Color fatigues)
{
    // Gives a joint in the soldier's own space, which is the mesh's space, so the place and turn
    // of his parent make no difference to the vertices.
    const auto at = [&](int bone) {
        return soldier.GetTransform()->InverseTransformPoint(bones[std::size_t(bone)]->GetPosition());
    };
    SkinData skin;
    AddTube(skin, Torso());
    // The hand joint only ends the tube: no vertex is weighted to the hands, feet or head, and the
    // kit gives those their shape.
    AddTube(skin, Limb({at(UpperArmL), at(ForearmL), at(HandL)}, UpperArmL, ForearmL, {0.065f, 0.055f, 0.045f}));
    AddTube(skin, Limb({at(UpperArmR), at(ForearmR), at(HandR)}, UpperArmR, ForearmR, {0.065f, 0.055f, 0.045f}));
    // Raises the top of the leg from the hip joint at 0.92 to 1.0, so it overlaps the torso, whose
    // lowest ring is at 0.82.
    AddTube(skin,
            Limb({at(ThighL) + Vector3(0, 0.08f, 0), at(ShinL), at(FootL)}, ThighL, ShinL, {0.095f, 0.07f, 0.06f}));
    AddTube(skin,
            Limb({at(ThighR) + Vector3(0, 0.08f, 0), at(ShinR), at(FootR)}, ThighR, ShinR, {0.095f, 0.07f, 0.06f}));

    auto mesh = std::make_shared<engine::Mesh>();
    mesh->SetName("SoldierBody");
    // The lists are moved out from here on, so all tubes must be in already: AddTube numbers its
    // vertices by the list's size and reads normals back.
    mesh->SetVertices(std::move(skin.vertices));
    mesh->SetNormals(std::move(skin.normals));
    mesh->SetUVs(std::move(skin.uvs));
    mesh->SetTriangles(std::move(skin.triangles));
    mesh->SetBoneWeights(std::move(skin.weights));
    std::vector<engine::Matrix4x4> bindposes;
    const engine::Matrix4x4 toSoldier = soldier.GetTransform()->GetWorldToLocalMatrix();
    // One matrix per bone, in the order of `renderer->bones`, taking a vertex from the soldier's
    // space into that bone's. Being the inverse of the current pose, they leave the skin unchanged
    // while the bones stand as built.
    for (Transform* bone : bones)
        bindposes.push_back((toSoldier * bone->GetLocalToWorldMatrix()).Inverse());
    mesh->SetBindposes(std::move(bindposes));

    auto* renderer = soldier.AddComponent<engine::SkinnedMeshRenderer>();
    renderer->sharedMesh = mesh;
    renderer->sharedMaterials = {Paint(fatigues)};
    renderer->rootBone = bones[Hips];
    renderer->bones.assign(bones.begin(), bones.end());
}

void Kit(Transform& bone, PrimitiveType type, const char* name, Vector3 at, Vector3 scale, Color color)
{
    SceneObject* part = engine::CreatePrimitive(type);
    part->SetName(name);
    part->GetTransform()->SetParent(&bone, false);
    part->GetTransform()->SetLocalPosition(at);
    part->GetTransform()->SetLocalScale(scale);
    part->GetComponent<engine::MeshRenderer>()->sharedMaterials = {Paint(color)};
}

// Helmet, vest, belt, gloves, knee pads and boots, each riding its bone.
void AddKit(const std::array<Transform*, BoneCount>& bone)
{
    const Color skin{0.78f, 0.6f, 0.48f, 1}, olive{0.33f, 0.36f, 0.24f, 1}, vest{0.42f, 0.39f, 0.28f, 1},
        dark{0.12f, 0.11f, 0.1f, 1}, strap{0.2f, 0.17f, 0.12f, 1};
    Kit(*bone[Head], PrimitiveType::Sphere, "Face", {0, 0.1f, 0}, {0.21f, 0.26f, 0.23f}, skin);
    Kit(*bone[Head], PrimitiveType::Sphere, "Helmet", {0, 0.17f, -0.01f}, {0.27f, 0.19f, 0.29f}, olive);
    Kit(*bone[Head], PrimitiveType::Cube, "Goggles", {0, 0.2f, 0.11f}, {0.17f, 0.04f, 0.05f}, dark);
    Kit(*bone[Chest], PrimitiveType::Cube, "Vest", {0, -0.03f, 0}, {0.42f, 0.34f, 0.27f}, vest);
    // Pouches and radio are centred just past half the vest's depth of 0.27, so they stand out
    // from its front.
    Kit(*bone[Chest], PrimitiveType::Cube, "PouchL", {-0.1f, -0.12f, 0.145f}, {0.1f, 0.11f, 0.05f}, olive);
    Kit(*bone[Chest], PrimitiveType::Cube, "PouchR", {0.1f, -0.12f, 0.145f}, {0.1f, 0.11f, 0.05f}, olive);
    Kit(*bone[Chest], PrimitiveType::Cube, "Radio", {0.12f, 0.06f, 0.14f}, {0.06f, 0.1f, 0.04f}, dark);
    Kit(*bone[Hips], PrimitiveType::Cube, "Belt", {0, 0.07f, 0}, {0.36f, 0.07f, 0.24f}, strap);
    for (const Bone hand : {HandL, HandR})
        Kit(*bone[hand], PrimitiveType::Sphere, "Glove", {0, -0.04f, 0}, {0.085f, 0.1f, 0.075f}, dark);
    for (const Bone shin : {ShinL, ShinR})
        Kit(*bone[shin], PrimitiveType::Cube, "KneePad", {0, 0, 0.065f}, {0.11f, 0.1f, 0.04f}, dark);
    for (const Bone foot : {FootL, FootR})
        Kit(*bone[foot], PrimitiveType::Cube, "Boot", {0, -0.02f, 0.05f}, {0.13f, 0.13f, 0.27f}, dark);
}

void AddGrip(SceneObject& soldier, const std::array<Transform*, BoneCount>& bone)
{
    auto* grip = soldier.AddComponent<game::SoldierGrip>();
    // The last vector is mirrored in x between the arms, so a change to one side needs its match
    // on the other.
    grip->right = {bone[UpperArmR], bone[ForearmR], bone[HandR], {0.55f, 0.9f, -0.35f}};
    grip->left = {bone[UpperArmL], bone[ForearmL], bone[HandL], {-0.55f, 0.9f, -0.35f}};
}
}  // namespace

MenuSoldier BuildMenuSoldier(Transform& parent)
{
    SceneObject* soldier = SceneObject::Create("Soldier");
    soldier->GetTransform()->SetParent(&parent, false);
    std::array<Transform*, BoneCount> bones{};
    for (std::size_t i = 0; i < Skeleton.size(); ++i) {
        Transform* bone = SceneObject::Create(Skeleton[i].name)->GetTransform();
        // The parent is looked up among the bones already made; a row naming a later one would
        // find a null pointer here.
        bone->SetParent(Skeleton[i].parent < 0 ? soldier->GetTransform() : bones[std::size_t(Skeleton[i].parent)],
                        false);
        bone->SetLocalPosition(Skeleton[i].at);
        bones[i] = bone;
    }
    AddSkin(*soldier, bones, {0.3f, 0.34f, 0.24f, 1});
    AddKit(bones);

    // Fixed to the chest, so the gun follows the upper body. In the standing pose it is 0.12 to
    // his right, 1.37 - 0.18 = 1.19 up and 0.16 in front.
    Transform* gunHold = SceneObject::Create("GunHold")->GetTransform();
    gunHold->SetParent(bones[Chest], false);
    gunHold->SetLocalPosition({0.12f, -0.18f, 0.16f});
    AddGrip(*soldier, bones);
    soldier->AddComponent<engine::Animator>()->SetRuntimeAnimatorController(
        engine::AnimatorAssets::LoadController(engine::Resources::GetAssetsRoot(), "Animators/MenuSoldier"));
    return {soldier, gunHold};
}

}  // namespace content
