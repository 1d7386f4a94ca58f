/*
 * Turns two tables, one of zombies and one of bots, into templates that assemble a body on a root
 * object when they are instantiated. Both kinds share the same steps for skeleton, navigation,
 * animator and health; zombies then get an attack chosen by their strike, bots a gun chosen by
 * their weapon word. The skeleton has to come first, because muzzles and weapons hang from the
 * spine it returns. Behaviour comes from tree and state machine paths put together from the table
 * row, and a single layer mask decides what blocks both sight and bullets.
 */
#include "content/ContentParts.h"
#include "content/enemies/EnemyParts.h"
#include "engine/ai/BehaviorTree.h"
#include "engine/ai/StateMachine.h"
#include "game/enemies/tasks/EnemyTasks.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorAssets.h"
#include "engine/core/Layers.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "game/battle/BattleLayers.h"
#include "game/enemies/HealthBillboardManager.h"
#include "game/enemies/JumpAttack.h"
#include "game/enemies/MeleeAttack.h"
#include "game/enemies/PistolShootAttack.h"
#include "game/enemies/RemoteAttack.h"
#include "game/enemies/ShotGunShootAttack.h"
#include "game/enemies/TankMonster.h"
#include "game/enemies/ZombieHealth.h"
#include "game/hud/damagetext/ShootTextProController.h"
#include "game/enemies/buffs/CustomEntityLogic.h"
#include "game/framework/audio/AudioEvent.h"

#include <string>

namespace content {
namespace {

using enemies::AddChild;
using enemies::AddSkin;
using engine::PrimitiveType;
using engine::SceneObject;
using engine::Vector3;

// Picks both the attack component in AddStrike and the tree in ZombieTree. A new value needs a
// case in each: AddStrike would add no attack for it, and ZombieTree would fall back to the melee
// tree.
enum class Strike
{
    Melee,
    Leap,
    Missile
};

struct ZombieKind
{
    // Becomes the end of the template path, such as "Prefabs/Zombie/Walker", so renaming a row
    // changes the path that spawners must ask for.
    const char* name;
    int id;  // zombie-table row
    Strike strike;
    // Multiplies body lengths, offsets and collider sizes around a figure of size 1. The smallest
    // row, 0.45, gives a body capsule 0.81 high.
    float size;
    engine::Color skin;
};

// One per zombie-table row; the strike follows the row's AtkType (1 melee, 2 leap, 3 missile).
constexpr int SpiderId = 20;  // the summoned minion
// What stops a bullet or a look: not the invisible volumes (kill pits, warning rims), "Ignore Raycast" or the UI.
constexpr int SolidLayers =
    ~((1 << game::BattleLayers::Trigger) | (1 << game::BattleLayers::PlayerTrigger) | (1 << 2) | (1 << 5));
// The rows must outlive registration, because the template callbacks keep references to them. As
// namespace constants they last for the whole program.
constexpr ZombieKind ZombieKinds[] = {
    {"Walker", 1, Strike::Melee, 1.0f, {0.45f, 0.55f, 0.4f, 1.0f}},
    {"Crawler", 2, Strike::Melee, 0.8f, {0.5f, 0.45f, 0.35f, 1.0f}},
    {"Runner", 3, Strike::Melee, 0.95f, {0.55f, 0.6f, 0.45f, 1.0f}},
    {"Spitter", 4, Strike::Missile, 1.0f, {0.4f, 0.65f, 0.2f, 1.0f}},
    {"Leaper", 5, Strike::Leap, 0.9f, {0.6f, 0.5f, 0.3f, 1.0f}},
    {"Bloater", 6, Strike::Melee, 1.3f, {0.65f, 0.6f, 0.3f, 1.0f}},
    {"Brute", 7, Strike::Melee, 1.35f, {0.45f, 0.35f, 0.3f, 1.0f}},
    {"Medic", 8, Strike::Melee, 1.0f, {0.7f, 0.7f, 0.65f, 1.0f}},
    {"Broodmother", 9, Strike::Missile, 1.25f, {0.5f, 0.3f, 0.45f, 1.0f}},
    {"Stalker", 10, Strike::Leap, 1.05f, {0.3f, 0.35f, 0.35f, 1.0f}},
    {"Tank", 11, Strike::Melee, 1.7f, {0.4f, 0.4f, 0.45f, 1.0f}},
    {"Abomination", 12, Strike::Missile, 1.55f, {0.55f, 0.25f, 0.25f, 1.0f}},
    {"小蜘蛛", 20, Strike::Melee, 0.45f, {0.2f, 0.15f, 0.15f, 1.0f}},
};

struct BotKind
{
    // Used in the tree path and in both template names, and compared with "ShotGun" to choose the
    // gun, so its spelling matters in several places.
    const char* word;
    int id;  // zombie-table row of the bot body
};

constexpr BotKind BotKinds[] = {{"Pistol", 2001}, {"SMG", 2002}, {"Rifle", 2003}, {"SR", 2004}, {"ShotGun", 2005}};

engine::Color Shade(engine::Color colour, float factor)
{
    // Alpha is left alone and nothing is clamped, so a factor above 1 can push a bright channel
    // past 1. With these colours the skull's 1.15 peaks at 0.7 * 1.15 = 0.805.
    return {colour.r * factor, colour.g * factor, colour.b * factor, colour.a};
}

std::shared_ptr<engine::Template> Load(const char* path) { return engine::Resources::Load<engine::Template>(path); }

void AddController(SceneObject& root, const char* controller)
{
    root.AddComponent<engine::Animator>()->SetRuntimeAnimatorController(
        engine::AnimatorAssets::LoadController(engine::Resources::GetAssetsRoot(), controller));
}

void AddNavigation(SceneObject& root, float size, float speed, float stop)
{
    auto* agent = root.AddComponent<engine::NavMeshAgent>();
    // For the Tank at size 1.7 this gives an agent of radius 0.595 and height 3.825, with an
    // obstacle 3.23 high.
    agent->radius = 0.35f * size;
    agent->height = 2.25f * size;  // the health bar floats this high, above the head
    agent->speed = speed;
    agent->stoppingDistance = stop;
    auto* obstacle = root.AddComponent<engine::NavMeshObstacle>();
    obstacle->radius = 0.35f * size;
    obstacle->height = 1.9f * size;
    obstacle->carving = true;
    // The obstacle starts switched off because agent and obstacle share one body: an active
    // carving obstacle would cut the walkable surface from under its own agent.
    obstacle->SetEnabled(false);
}

// The bones the controllers animate (Hips, Hips/Spine, Hips/Spine/Head, Hips/LegL, Hips/LegR) with primitive
// skins, the body's capsule and the head's sphere tagged "Head", and the fading shadow.
SceneObject* AddSkeleton(SceneObject& root, float size, engine::Color colour, bool ragdoll)
{
    SceneObject* hips = AddChild(root, "Hips", {0.0f, 1.0f * size, 0.0f});
    // Kinematic, so the animation moves the hips and physics does not pull them down until
    // something releases the body.
    if (ragdoll) hips->AddComponent<engine::Rigidbody>()->isKinematic = true;
    auto* capsule = hips->AddComponent<engine::CapsuleCollider>();
    // The hips sit at 1.0 and the centre 0.1 lower, at 0.9. With a height of 1.8 the capsule
    // therefore reaches from the ground at 0 up to 1.8, times size.
    capsule->center = {0.0f, -0.1f * size, 0.0f};
    capsule->height = 1.8f * size;
    capsule->radius = 0.3f * size;
    SceneObject* spine = AddChild(*hips, "Spine", {0.0f, 0.15f * size, 0.0f});
    AddSkin(*spine, "Torso", PrimitiveType::Cube, {0.0f, 0.3f * size, 0.0f}, Vector3{0.55f, 0.65f, 0.3f} * size,
            colour);
    AddSkin(*spine, "ArmL", PrimitiveType::Capsule, {-0.38f * size, 0.3f * size, 0.1f * size},
            Vector3{0.14f, 0.3f, 0.14f} * size, colour);
    AddSkin(*spine, "ArmR", PrimitiveType::Capsule, {0.38f * size, 0.3f * size, 0.1f * size},
            Vector3{0.14f, 0.3f, 0.14f} * size, colour);
    // The head's centre is at 1.0 + 0.15 + 0.8 = 1.95, so its sphere spans 1.78 to 2.12 and barely
    // overlaps the top of the body capsule at 1.8. That keeps head hits apart from body hits, and
    // leaves the head below the agent's height of 2.25.
    SceneObject* head = AddChild(*spine, "Head", {0.0f, 0.8f * size, 0.0f});
    head->SetTag(std::string(game::BattleLayers::HeadTag));
    head->AddComponent<engine::SphereCollider>()->radius = 0.17f * size;
    AddSkin(*head, "Skull", PrimitiveType::Sphere, {}, Vector3::One() * 0.34f * size, Shade(colour, 1.15f));
    for (const char* leg : {"LegL", "LegR"}) {
        // The fourth letter of the bone name tells the side: "LegL" goes to -0.15, "LegR" to 0.15.
        // The names are part of the animated bone paths, so they can't be changed freely.
        const float side = leg[3] == 'L' ? -0.15f : 0.15f;
        SceneObject* bone = AddChild(*hips, leg, {side * size, 0.0f, 0.0f});
        AddSkin(*bone, "Shin", PrimitiveType::Capsule, {0.0f, -0.45f * size, 0.0f}, Vector3{0.18f, 0.45f, 0.18f} * size,
                Shade(colour, 0.8f));
    }
    // Hangs from the root and not from the hips, so it stays on the ground while the hips move.
    // The 0.02 lift keeps it from flickering against the floor, and the quarter turn lays it flat.
    SceneObject* shadow = AddChild(root, "Shadow", {0.0f, 0.02f, 0.0f});
    shadow->GetTransform()->SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
    shadow->GetTransform()->SetLocalScale(Vector3::One() * size);
    shadow->AddComponent<engine::SpriteRenderer>()->color = {0.0f, 0.0f, 0.0f, 0.45f};
    return spine;
}

// A point in front of the chest: where missiles and bullets leave; its local down axis points forward.
SceneObject* AddMuzzle(SceneObject& parent, Vector3 at)
{
    SceneObject* muzzle = AddChild(parent, "Muzzle", at);
    muzzle->GetTransform()->SetLocalEulerAngles({-90.0f, 0.0f, 0.0f});
    return muzzle;
}

void AddHealth(SceneObject& root, bool isBot)
{
    auto* health = root.AddComponent<game::ZombieHealth>();
    health->healthHUD = Load("Prefabs/UI/HealthBar");
    // Set for bots of both sides, teammates included, so here it tells bots from zombies and not
    // friend from foe.
    health->_isEnemy = isBot;
    // Goes together with the ragdoll argument of AddSkeleton, which adds the hip Rigidbody.
    // BuildBot passes true to both and BuildZombie false to both; keep them in step.
    health->useRagdoll = isBot;
    if (isBot) health->bloodSample = Load("Prefabs/Particle/喷血");
    // Both are set at once so that the body starts with full health.
    health->maxHealth = health->health = 100.0f;
    // Numbers fly off over about a body's width and rise half as much before they fade.
    auto* numbers = root.AddComponent<game::ShootTextProController>();
    numbers->verticalMoveSpeed = 1.2f;
    numbers->horizontalMoveSpeed = 1.5f;
}

void AddStrike(SceneObject& root, SceneObject& spine, const ZombieKind& kind)
{
    switch (kind.strike) {
    case Strike::Melee:
        root.AddComponent<game::MeleeAttack>()->attackSuccessTime = 0.5f;
        break;
    case Strike::Leap: {
        auto* leap = root.AddComponent<game::JumpAttack>();
        leap->attackAngle = 60.0f;
        // The leap's reach grows with the body: 2.25 for the Leaper at size 0.9, 2.625 for the
        // Stalker at 1.05.
        leap->attackSuccessDistance = 2.5f * kind.size;
        break;
    }
    case Strike::Missile: {
        auto* remote = root.AddComponent<game::RemoteAttack>();
        remote->attackAngle = 30.0f;
        remote->attackSuccessTime = 0.55f;
        remote->MissileObj = Load("Prefabs/Missile/ZombieMissile");
        // Measured from the spine, which rests at 1.15 * size, so the missile leaves at 2.05 *
        // size above the ground. For the Spitter that is 2.05 up and 0.7 ahead.
        remote->MissileSpawnPoint = AddMuzzle(spine, {0.0f, 0.9f * kind.size, 0.7f * kind.size})->GetTransform();
        break;
    }
    }
}

const char* ZombieTree(const ZombieKind& kind)
{
    // Must come before the switch: the spider's row says Melee, so it would otherwise get the
    // common melee tree.
    if (kind.id == SpiderId) return "BehaviorTrees/Zombie/Spider";
    switch (kind.strike) {
    case Strike::Leap:
        return "BehaviorTrees/Zombie/Leap";
    case Strike::Missile:
        return "BehaviorTrees/Zombie/Missile";
    case Strike::Melee:
        break;
    }
    return "BehaviorTrees/Zombie/Melee";
}

void BuildZombie(SceneObject& root, const ZombieKind& kind)
{
    root.SetLayer(game::BattleLayers::Enemy);
    SceneObject* spine = AddSkeleton(root, kind.size, kind.skin, false);
    root.AddComponent<engine::ai::BehaviorTree>()->treePath = ZombieTree(kind);
    AddNavigation(root, kind.size, 2.0f, 1.0f);
    AddController(root, "Animators/Zombie");
    root.AddComponent<game::AudioEvent>()->_addKnifeAudio = false;  // zombies have no knife
    AddHealth(root, false);
    AddStrike(root, *spine, kind);
    // TankMonster derives from MonsterAgent, which lets both branches share one pointer type. The
    // setup below is then the same for the tank row, id 11, and for the others.
    game::MonsterAgent* agent =
        kind.id == 11 ? root.AddComponent<game::TankMonster>() : root.AddComponent<game::MonsterAgent>();
    agent->m_Id = kind.id;
    root.AddComponent<game::CustomEntityLogic>();
    root.AddComponent<engine::ai::StateMachine>()->machinePath = "BehaviorTrees/Skills/ZombieSkill";
    agent->ignoreRaycast = SolidLayers;
    // Scales with the body, down to 0.72 for the spider, while targetOffset stays at 1.0 whatever
    // the zombie's size.
    agent->attackOffset = {0.0f, 1.6f * kind.size, 0.0f};
    agent->targetOffset = {0.0f, 1.0f, 0.0f};
}

// The gun in the right hand with its muzzle, and the knife under the "ThrowPoint" that grenades leave from.
SceneObject* AddGunHand(SceneObject& spine, bool shotgun)
{
    // No size factor here, since bots are built at size 1. The shotgun is 0.7 long around z 0.45
    // and ends at 0.8; the other guns end at 0.7. The muzzle sits 0.05 beyond the barrel in both
    // cases, so change the lengths and the muzzle position together.
    AddSkin(spine, "Gun", PrimitiveType::Cube, {0.3f, 0.35f, 0.45f}, {0.08f, 0.1f, shotgun ? 0.7f : 0.5f},
            {0.12f, 0.12f, 0.13f, 1.0f});
    SceneObject* muzzle = AddMuzzle(spine, {0.3f, 0.38f, shotgun ? 0.85f : 0.75f});
    SceneObject* throwPoint = AddChild(spine, "ThrowPoint", {-0.38f, 0.3f, 0.3f});
    throwPoint->SetTag(std::string(game::BattleLayers::ThrowPointTag));
    AddSkin(*throwPoint, "Knife", PrimitiveType::Cube, {0.0f, 0.0f, 0.15f}, {0.03f, 0.06f, 0.3f},
            {0.75f, 0.75f, 0.8f, 1.0f});
    return muzzle;
}

void BuildBot(SceneObject& root, const BotKind& kind, bool teamMate)
{
    // The string_view makes this compare the text; comparing the bare pointers would compare
    // addresses.
    const bool shotgun = std::string_view(kind.word) == "ShotGun";
    root.SetLayer(teamMate ? game::BattleLayers::Team : game::BattleLayers::Enemy);
    const engine::Color uniform =
        teamMate ? engine::Color{0.2f, 0.35f, 0.7f, 1.0f} : engine::Color{0.7f, 0.2f, 0.18f, 1.0f};
    SceneObject* spine = AddSkeleton(root, 1.0f, uniform, true);
    SceneObject* muzzle = AddGunHand(*spine, shotgun);
    // The root carries two behaviour trees. The main one comes first, with a path such as
    // "BehaviorTrees/Bot/SMGTeam", and the runaway tree second. Keep this order, since a lookup
    // that takes the first match depends on it.
    root.AddComponent<engine::ai::BehaviorTree>()->treePath =
        std::string("BehaviorTrees/Bot/") + kind.word + (teamMate ? "Team" : "Enemy");
    root.AddComponent<engine::ai::BehaviorTree>()->treePath = "BehaviorTrees/Bot/Runaway";
    AddNavigation(root, 1.0f, 3.5f, 0.5f);
    AddController(root, "Animators/Bot");
    root.AddComponent<game::AudioEvent>();
    AddHealth(root, true);
    // The shotgun attack derives from the pistol attack, so one pointer serves to fill in the
    // shared fields for all five weapons.
    game::PistolShootAttack* gun =
        shotgun ? root.AddComponent<game::ShotGunShootAttack>() : root.AddComponent<game::PistolShootAttack>();
    gun->MissileObj = Load("Prefabs/Particle/BotMuzzleFlash");
    gun->BulletObj = Load("Prefabs/Particle/BotTracer");
    gun->BulletHole = Load("Prefabs/Particle/BotBulletHole");
    gun->Sparks = Load("Prefabs/Particle/BotSparks");
    gun->MissileSpawnPoint = muzzle->GetTransform();
    gun->_bodyTran = spine->GetTransform();
    gun->shotMask = SolidLayers;
    // The gun's mask holds all three character layers whichever side the bot is on, its own
    // included. The agent's _targetLayers below is narrower and lists just the opposing side.
    gun->targetMask =
        (1 << game::BattleLayers::Player) | (1 << game::BattleLayers::Team) | (1 << game::BattleLayers::Enemy);
    auto* agent = root.AddComponent<game::MonsterAgent>();
    agent->m_Id = kind.id;
    agent->teamMate = teamMate;
    root.AddComponent<game::CustomEntityLogic>();
    root.AddComponent<engine::ai::StateMachine>()->machinePath = "BehaviorTrees/Skills/BotSkill";
    // Taken from the gun, so that whatever blocks a bullet also blocks the agent's view. Change
    // the gun's mask and the two stay equal.
    agent->ignoreRaycast = gun->shotMask;
    agent->attackOffset = {0.0f, 1.5f, 0.0f};
    agent->targetOffset = {0.0f, 1.0f, 0.0f};
    // A teammate looks for enemies only; an enemy bot looks for the player and the player's team.
    agent->_targetLayers = teamMate ? (1 << game::BattleLayers::Enemy)
                                    : (1 << game::BattleLayers::Player) | (1 << game::BattleLayers::Team);
}

}  // namespace

// One zombie template per zombie-table name and the ten bots (five guns, two sides).
void RegisterEnemyBodies()
{
    // Registered before the templates, so the tasks are known by the time a body with a behaviour
    // tree is built.
    game::RegisterEnemyTasks();
    // kind is a reference to a table row, so the captured reference stays valid after the loop,
    // when a template is finally built. Looping over copies would leave the callbacks dangling.
    for (const ZombieKind& kind : ZombieKinds)
        engine::TemplateRegistry::Register(std::string("Prefabs/Zombie/") + kind.name,
                                           [&kind](SceneObject& root) { BuildZombie(root, kind); });
    for (const BotKind& kind : BotKinds) {
        // A row yields two templates that differ in the teamMate flag: Rifle becomes
        // "Prefabs/Enemy/RifleEnemyNew" and "Prefabs/Team/RifleTeammateNew". The flag then decides
        // the layer, the uniform, the main tree and the target layers.
        engine::TemplateRegistry::Register(std::string("Prefabs/Enemy/") + kind.word + "EnemyNew",
                                           [&kind](SceneObject& root) { BuildBot(root, kind, false); });
        engine::TemplateRegistry::Register(std::string("Prefabs/Team/") + kind.word + "TeammateNew",
                                           [&kind](SceneObject& root) { BuildBot(root, kind, true); });
    }
}

}  // namespace content
