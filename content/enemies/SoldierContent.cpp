/*
 * Defines the rifle soldier and the test ground it fights on. RegisterSoldierContent registers the
 * state graph nodes, the soldier's template and the scene; BuildSoldier then assembles a body from
 * bones and skins and adds the info, navigation, animation, state controller and health on its
 * root. The muzzle flash, sparks, bullet hole, blood and health bar are loaded by path from
 * templates registered elsewhere, so those paths must match. BuildSoldierGround sets up the battle
 * and places three copies of the soldier.
 */
#include "content/ContentParts.h"
#include "content/battle/BattleGround.h"
#include "content/enemies/EnemyParts.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorAssets.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "game/battle/BattleLayers.h"
#include "game/battle/level/LevelBuilder.h"
#include "game/battle/level/LevelFile.h"
#include "game/devtools/tests/SoldierGround.h"
#include "game/enemies/stategraph/EnemyHealth.h"
#include "game/enemies/stategraph/EnemyInfo.h"
#include "game/enemies/stategraph/MyStateController.h"
#include "game/enemies/stategraph/StateGraphNodes.h"
#include "engine/audio/AudioClipLoader.h"
#include "game/framework/data/GameEnum.h"
#include "game/framework/save/SaveData.h"
#include "game/framework/state/MediumManager.h"

#include <memory>

namespace content {
namespace {

namespace stategraph = game::stategraph;
using enemies::AddChild;
using enemies::AddSkin;
using engine::PrimitiveType;
using engine::SceneObject;
using engine::Vector3;
using game::BattleLayers;

// Shared by the registration and by the lookup in BuildSoldierGround, so the two cannot drift
// apart.
constexpr const char* SoldierPath = "Prefabs/Soldier/RifleSoldier";
constexpr const char* SoldierGraph = "StateGraphs/Soldier";
constexpr engine::Color Uniform{0.36f, 0.42f, 0.26f, 1.0f};
constexpr engine::Color Gear{0.16f, 0.17f, 0.15f, 1.0f};
constexpr engine::Color Skin{0.85f, 0.68f, 0.55f, 1.0f};

// Built on the first call and then shared by all soldiers. It is handed out as const, because a
// change would reach every one of them.
std::shared_ptr<const stategraph::GeneralStats> SoldierStats()
{
    static const auto stats = [] {
        auto made = std::make_shared<stategraph::GeneralStats>();
        made->coverMask = 1 << BattleLayers::Cover;
        made->obstacleMask = 1 << BattleLayers::Floor;
        // Masks hold one bit per layer. This one is inverted: shots meet every layer but the two
        // trigger layers, 2 and 5.
        made->shotMask = ~((1 << BattleLayers::Trigger) | (1 << BattleLayers::PlayerTrigger) | (1 << 2) | (1 << 5));
        made->targetMask = (1 << BattleLayers::Player) | (1 << BattleLayers::Team);
        return made;
    }();
    return stats;
}

std::shared_ptr<engine::Template> Load(const char* path) { return engine::Resources::Load<engine::Template>(path); }

// Makes a new object on each call, unlike SoldierStats, so the stats of one built template are not
// tied to another's.
std::shared_ptr<const stategraph::ClassStats> RifleStats()
{
    auto made = std::make_shared<stategraph::ClassStats>();
    made->aimOffset = {0.0f, 1.1f, 0.0f};  // the chest of a body whose root stands on the ground
    made->changeCoverChance = 40;
    made->weaponType = stategraph::WeaponType::LONG;
    made->bulletDamage = 5.0f;
    made->shotSound = engine::Resources::Load<const engine::AudioClip>("Audio/shootother1");
    made->reloadSound = engine::Resources::Load<const engine::AudioClip>("Audio/bulletdrop");
    made->shotRateFactor = 4.0f;
    made->shotErrorRate = 2.5f;
    made->muzzleFlash = Load("Prefabs/Particle/BotMuzzleFlash");
    made->sparks = Load("Prefabs/Particle/BotSparks");
    made->bulletHole = Load("Prefabs/Particle/BotBulletHole");
    return made;
}

// The arm from the shoulder, hanging down; the right one carries the gun with its "muzzle".
SceneObject* AddArm(SceneObject& spine, const char* name, float side)
{
    // `side` is 1 or -1, which mirrors the shoulder to x 0.36 or -0.36 and also picks the hand's
    // name below.
    SceneObject* arm = AddChild(spine, name, {side * 0.36f, 0.58f, 0.0f});
    AddSkin(*arm, "Sleeve", PrimitiveType::Capsule, {0.0f, -0.25f, 0.0f}, {0.14f, 0.27f, 0.14f}, Uniform);
    return AddChild(*arm, side > 0.0f ? "RightHand" : "LeftHand", {0.0f, -0.5f, 0.0f});
}

void AddRifle(SceneObject& hand)
{
    SceneObject* gun = AddChild(hand, "Rifle");
    gun->GetTransform()->SetLocalEulerAngles({90.0f, 0.0f, 0.0f});  // the barrel runs along the arm
    AddSkin(*gun, "Body", PrimitiveType::Cube, {0.0f, 0.02f, 0.2f}, {0.07f, 0.12f, 0.75f}, Gear);
    AddSkin(*gun, "Magazine", PrimitiveType::Cube, {0.0f, -0.1f, 0.15f}, {0.05f, 0.16f, 0.08f}, Gear);
    // Body is centred at z 0.2 and 0.75 long, so its front face is at 0.575; the muzzle at 0.6
    // sits just outside it.
    AddChild(*gun, "muzzle", {0.0f, 0.03f, 0.6f});
}

void AddBody(SceneObject& root)
{
    SceneObject* hips = AddChild(root, "Hips", {0.0f, 1.0f, 0.0f});
    // Kinematic, so that physics never pushes the body about and its movement is left to the agent
    // and the animation.
    hips->AddComponent<engine::Rigidbody>()->isKinematic = true;
    auto* capsule = hips->AddComponent<engine::CapsuleCollider>();
    // The hips are 1.0 above the root, so the capsule's centre is at 0.9 and its 1.8 height runs
    // from the ground to 1.8.
    capsule->center = {0.0f, -0.1f, 0.0f};
    capsule->height = 1.8f;
    capsule->radius = 0.3f;
    SceneObject* spine = AddChild(*hips, "Spine", {0.0f, 0.15f, 0.0f});
    AddSkin(*spine, "Torso", PrimitiveType::Cube, {0.0f, 0.3f, 0.0f}, {0.56f, 0.65f, 0.32f}, Uniform);
    AddSkin(*spine, "Vest", PrimitiveType::Cube, {0.0f, 0.35f, 0.05f}, {0.5f, 0.45f, 0.3f}, Gear);
    SceneObject* head = AddChild(*spine, "Head", {0.0f, 0.8f, 0.0f});
    // Only the head's collider carries this tag, which tells a head hit from a hit on the capsule.
    // Its centre is at 1.0 + 0.15 + 0.8 = 1.95, above the capsule's top.
    head->SetTag(std::string(BattleLayers::HeadTag));
    head->AddComponent<engine::SphereCollider>()->radius = 0.17f;
    AddSkin(*head, "Face", PrimitiveType::Sphere, {}, Vector3::One() * 0.32f, Skin);
    AddSkin(*head, "Helmet", PrimitiveType::Sphere, {0.0f, 0.07f, 0.0f}, {0.36f, 0.24f, 0.38f}, Uniform);
    AddRifle(*AddArm(*spine, "ArmR", 1.0f));
    AddArm(*spine, "ArmL", -1.0f);
    for (const char* leg : {"LegL", "LegR"}) {
        // The fourth letter of the name picks the side: LegL goes to -0.15 and LegR to 0.15.
        SceneObject* bone = AddChild(*hips, leg, {leg[3] == 'L' ? -0.15f : 0.15f, 0.0f, 0.0f});
        AddSkin(*bone, "Shin", PrimitiveType::Capsule, {0.0f, -0.45f, 0.0f}, {0.18f, 0.45f, 0.18f}, Gear);
    }
    // Hung on the root rather than the hips, so the shadow stays by the ground when an animation
    // moves the hips. The 0.02 keeps it off the floor's own plane.
    SceneObject* shadow = AddChild(root, "Shadow", {0.0f, 0.02f, 0.0f});
    shadow->GetTransform()->SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
    shadow->AddComponent<engine::SpriteRenderer>()->color = {0.0f, 0.0f, 0.0f, 0.45f};
}

void BuildSoldier(SceneObject& root)
{
    // The layer comes before AddBody, since every child copies its parent's layer when it is made.
    root.SetLayer(BattleLayers::Enemy);
    AddBody(root);
    auto* info = root.AddComponent<stategraph::EnemyInfo>();
    info->health = 100.0f;
    info->viewAngle = 140.0f;
    info->perceptionRadius = 10.0f;
    info->blindEngageTime = 2.0f;
    // RifleStats sets a bullet damage of 5 as well; the two numbers are written separately, so a
    // change to one does not reach the other.
    info->bulletDamage = 5.0f;
    auto* agent = root.AddComponent<engine::NavMeshAgent>();
    agent->radius = 0.35f;
    agent->height = 2.25f;  // the health bar floats this high
    agent->angularSpeed = 360.0f;
    agent->acceleration = 20.0f;
    root.AddComponent<engine::Animator>()->SetRuntimeAnimatorController(
        engine::AnimatorAssets::LoadController(engine::Resources::GetAssetsRoot(), "Animators/Soldier"));
    auto* brain = root.AddComponent<stategraph::MyStateController>();
    brain->graphPath = SoldierGraph;
    brain->generalStats = SoldierStats();
    brain->classStats = RifleStats();
    brain->bullets = 30;
    brain->viewRadius = 35.0f;
    // Taken from the info component, as the health is below, so `info` has to be filled in first.
    // Both are copies made once, at build time.
    brain->perceptionRadius = info->perceptionRadius;
    auto* health = root.AddComponent<stategraph::EnemyHealth>();
    health->health = info->health;
    health->healthHUD = Load("Prefabs/UI/HealthBar");
    health->bloodSample = Load("Prefabs/Particle/喷血");
}

// The soldiers' ground: the player at the south end, three soldiers among crates, a barrier, a wall and two
// buildings. The soldiers hunt the player whatever mode the launcher chose.
void BuildSoldierGround()
{
    game::SaveData::Instance().GameEnum = int(game::GameEnum::SINGLE_MODE);
    // Called for its effect alone; the returned instance is not used.
    game::MediumManager::Instance();
    BuildBattleCanvas();
    const std::optional<game::LevelFile> level = game::LevelFile::Load("soldiers");
    // Without the level file the scene stops here, with the mode set and the canvas built but no
    // ground, controller or soldiers.
    if (!level) return;
    game::LevelBuilder::Build(*level);
    BuildBattleController(nullptr);
    SceneObject::Create("SoldierGround")->AddComponent<game::devtools::SoldierGround>();
    const engine::Quaternion facingSouth = engine::Quaternion::Euler({0.0f, 180.0f, 0.0f});
    // Used below without a null check. This rests on RegisterSoldierContent registering the
    // soldier's path together with this scene.
    const engine::Template* soldier = engine::TemplateRegistry::Find(SoldierPath);
    // The soldiers start at z 28 and 35 and are turned by 180 degrees to look towards lower z,
    // where the player stands.
    for (const Vector3 at : {Vector3{-8.0f, 0.0f, 28.0f}, Vector3{8.0f, 0.0f, 28.0f}, Vector3{0.0f, 0.0f, 35.0f}})
        engine::Instantiate(*soldier, at, facingSouth);
}

}  // namespace

void RegisterSoldierContent()
{
    stategraph::RegisterStateGraphNodes();
    engine::TemplateRegistry::Register(SoldierPath, BuildSoldier);
    engine::SceneRegistry::Register("SoldierGround", 20, [](engine::Scene&) { BuildSoldierGround(); });
}

}  // namespace content
