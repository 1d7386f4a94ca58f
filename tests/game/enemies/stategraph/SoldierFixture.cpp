/*
 * Builds the small battle that the soldier tests run in: flat ground, crates, way points, a player
 * and soldiers put together part by part. Solid pieces go both into the physics scene and into the
 * geometry from which the nav mesh is baked, so the two describe the same world. A test places its
 * crates, bakes, then makes its soldiers and the player. While the fixture lives, the game code
 * reaches the battle through its soldier link, which is set on construction and cleared on
 * destruction.
 */
#include "tests/game/enemies/stategraph/SoldierFixture.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorAssets.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "game/battle/BattleLayers.h"
#include "game/enemies/stategraph/EnemyInfo.h"
#include "game/enemies/stategraph/MyStateController.h"
#include "game/enemies/stategraph/StateGraphNodes.h"
#include "game/framework/data/GameEnum.h"

namespace enemies_test {
namespace {

using game::BattleLayers;
namespace stategraph = game::stategraph;

// The position is relative to the parent. The layer is copied from the parent at this moment, so
// the body needs its final layer before parts are added.
engine::SceneObject* AddPart(engine::SceneObject& parent, const char* name, engine::Vector3 at)
{
    auto* part = engine::SceneObject::Create(name);
    part->GetTransform()->SetParent(parent.GetTransform(), false);
    part->GetTransform()->SetLocalPosition(at);
    part->SetLayer(parent.GetLayer());
    return part;
}

// The names and nesting matter, since tests find the head as Hips/Spine/Head. Offsets add up along
// the chain: the head sits at 1.0 + 0.15 + 0.8 = 1.95 m.
void AddSoldierBody(engine::SceneObject& body)
{
    auto* hips = AddPart(body, "Hips", {0.0f, 1.0f, 0.0f});
    hips->AddComponent<engine::CapsuleCollider>()->height = 1.8f;
    auto* spine = AddPart(*hips, "Spine", {0.0f, 0.15f, 0.0f});
    auto* head = AddPart(*spine, "Head", {0.0f, 0.8f, 0.0f});
    head->SetTag("Head");
    head->AddComponent<engine::SphereCollider>()->radius = 0.17f;
    // The inner call makes the arm and the outer one hangs the hand from it, at 1.15 + 0.58 - 0.5
    // = 1.23 m. The muzzle ends up at the same height, 0.6 m in front.
    auto* hand = AddPart(*AddPart(*spine, "ArmR", {0.36f, 0.58f, 0.0f}), "RightHand", {0.0f, -0.5f, 0.0f});
    AddPart(*AddPart(*hand, "Rifle", {}), "muzzle", {0.0f, 0.0f, 0.6f});
    AddPart(*AddPart(*spine, "ArmL", {-0.36f, 0.58f, 0.0f}), "LeftHand", {0.0f, -0.5f, 0.0f});
    AddPart(*hips, "LegL", {-0.15f, 0.0f, 0.0f});
    AddPart(*hips, "LegR", {0.15f, 0.0f, 0.0f});
}

// A mask has one bit per layer. Shots can meet anything but the trigger layer, while targets are
// looked for on the player and team layers, so a player left on another layer would not match.
std::shared_ptr<const stategraph::GeneralStats> Stats()
{
    auto stats = std::make_shared<stategraph::GeneralStats>();
    stats->coverMask = 1 << BattleLayers::Cover;
    stats->obstacleMask = 1 << BattleLayers::Floor;
    stats->shotMask = ~(1 << BattleLayers::Trigger);
    stats->targetMask = (1 << BattleLayers::Player) | (1 << BattleLayers::Team);
    return stats;
}

std::shared_ptr<const stategraph::ClassStats> Rifle()
{
    auto stats = std::make_shared<stategraph::ClassStats>();
    stats->aimOffset = {0.0f, 1.1f, 0.0f};
    // The damage the cover test expects in the player's recorded hits.
    stats->bulletDamage = 5.0f;
    stats->shotRateFactor = 8.0f;
    return stats;
}

}  // namespace

SoldierFixture::SoldierFixture()
{
    BattleLayers::Apply();
    stategraph::RegisterStateGraphNodes();
    SetMode(int(game::GameEnum::SINGLE_MODE));
    // The link must be current before the first soldier is made, because soldiers find the player
    // and report their deaths through it.
    game::AiBattleLink::SetCurrent(&soldierLink);
    soldierLink.counters.SetKillCount(0);
    // AddBox takes half sizes and the collider below full ones, so both describe the same 40 × 0.5
    // × 40 slab, with its top at -0.25 + 0.25 = 0.
    ground.AddBox({0.0f, -0.25f, 0.0f}, {20.0f, 0.25f, 20.0f});
    auto* floor = engine::SceneObject::Create("Ground");
    floor->SetLayer(BattleLayers::Floor);
    floor->GetTransform()->SetPosition({0.0f, -0.25f, 0.0f});
    floor->AddComponent<engine::BoxCollider>()->size = {40.0f, 0.5f, 40.0f};
}

// The link is a member and dies with the fixture, so the global pointer must not keep pointing at
// it.
SoldierFixture::~SoldierFixture() { game::AiBattleLink::SetCurrent(nullptr); }

// The position is the middle of the crate's base, so the centre is raised by half the height: a
// 1.4 m crate at y 0 is centred at 0.7.
engine::SceneObject* SoldierFixture::MakeCrate(engine::Vector3 position, engine::Vector3 size)
{
    auto* crate = engine::SceneObject::Create("Crate");
    crate->SetLayer(BattleLayers::Cover);
    crate->GetTransform()->SetPosition(position + engine::Vector3{0.0f, size.y * 0.5f, 0.0f});
    crate->AddComponent<engine::BoxCollider>()->size = size;
    // Has an effect on walking only if it comes before BakeNavMesh, which reads the geometry
    // collected so far.
    ground.AddBox(position + engine::Vector3{0.0f, size.y * 0.5f, 0.0f}, size * 0.5f);
    return crate;
}

// A failed ASSERT leaves just this function; the calling test goes on and is marked as failed.
void SoldierFixture::BakeNavMesh() { ASSERT_TRUE(engine::NavMeshSystem::Get().LoadLevel(ground)); }

// A bare tagged point: it has no collider and is not part of the nav geometry, so it blocks
// nothing.
engine::SceneObject* SoldierFixture::MakeWayPoint(engine::Vector3 position)
{
    auto* point = engine::SceneObject::Create("WayPoint");
    point->SetTag(std::string(BattleLayers::WayPointTag));
    point->GetTransform()->SetPosition(position);
    return point;
}

stategraph::StateController& SoldierFixture::MakeSoldier(engine::Vector3 position, engine::Vector3 facing,
                                                         const std::string& graph)
{
    auto* body = engine::SceneObject::Create("Soldier");
    body->SetActive(false);  // woken once put together, as a template's copy is
    // Must come before AddSoldierBody, whose parts copy this layer.
    body->SetLayer(BattleLayers::Enemy);
    body->GetTransform()->SetPosition(position);
    body->GetTransform()->SetRotation(engine::Quaternion::LookRotation(facing));
    AddSoldierBody(*body);
    auto* info = body->AddComponent<stategraph::EnemyInfo>();
    info->viewAngle = 140.0f;
    info->perceptionRadius = 10.0f;
    info->blindEngageTime = 2.0f;
    info->bulletDamage = 5.0f;
    body->AddComponent<engine::NavMeshAgent>()->angularSpeed = 360.0f;
    body->AddComponent<engine::Animator>()->SetRuntimeAnimatorController(
        engine::AnimatorAssets::LoadController(engine::Resources::GetAssetsRoot(), "Animators/Soldier"));
    auto* soldier = body->AddComponent<stategraph::MyStateController>();
    // The graph and the stats are set while the body is inactive, so they are in place when the
    // controller wakes.
    soldier->graphPath = graph;
    soldier->generalStats = Stats();
    soldier->classStats = Rifle();
    // The same number the reload test expects back after a reload.
    soldier->bullets = 30;
    soldier->viewRadius = 30.0f;
    soldier->perceptionRadius = info->perceptionRadius;
    body->AddComponent<stategraph::EnemyHealth>();
    body->SetActive(true);
    return *soldier;
}

// Sets the layer the soldiers' target mask looks for and makes this body the rig the link hands
// out. A second call replaces the rig.
engine::SceneObject* SoldierFixture::PlacePlayer(engine::Vector3 position)
{
    engine::SceneObject* player = MakePlayer(position);
    player->SetLayer(BattleLayers::Player);
    soldierLink.rig = player;
    return player;
}

// Gives an empty name when the soldier is in no state, so a comparison fails instead of crashing.
std::string SoldierFixture::StateOf(const stategraph::StateController& soldier)
{
    const engine::ai::GraphState* state = soldier.GetCurrentState();
    return state ? state->GetName() : "";
}

// Expects a soldier that has its health component, as those from MakeSoldier do; there is no null
// check.
stategraph::EnemyHealth& SoldierFixture::HealthOf(stategraph::StateController& soldier)
{
    return *soldier.GetComponent<stategraph::EnemyHealth>();
}

bool SoldierFixture::RunUntilState(stategraph::StateController& soldier, const std::string& state, float seconds)
{
    // A soldier that dies during the wait loses its controller; the Ref then turns empty and the
    // wait runs out instead of reading freed memory. The limit is in frames at 60 a second, so 0.5
    // s gives 30.
    const engine::Ref<stategraph::StateController> watched(&soldier);
    return RunUntil([&] { return watched && StateOf(*watched) == state; }, int(seconds * 60.0f));
}

}  // namespace enemies_test
