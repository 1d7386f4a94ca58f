/*
 * Sets up a started battle for enemy tests and builds bodies for it: zombies, bots and a player
 * that only records hits. The constructor prepares layer names, tables, save data and mode, then
 * installs the recording link as the current battle link, so what the bodies report ends up as
 * strings in its calls list. MakeZombie and MakeBot share one builder that adds skeleton, behavior
 * trees, navigation, animator, health and attack, with the agent last. The bodies come back
 * without their agent having been set up, which is left to the test.
 */
#include "tests/game/enemies/AiBodyFixture.h"

#include "engine/ai/BehaviorTree.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorAssets.h"
#include "engine/core/Layers.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "game/battle/GameManager.h"
#include "game/battle/SportPlayerInfo.h"
#include "game/enemies/JumpAttack.h"
#include "game/enemies/MeleeAttack.h"
#include "game/enemies/MonsterAgent.h"
#include "game/enemies/PistolShootAttack.h"
#include "game/enemies/RemoteAttack.h"
#include "game/enemies/ShotGunShootAttack.h"
#include "game/enemies/ZombieHealth.h"
#include "game/framework/save/SaveData.h"
#include "game/framework/state/MediumManager.h"

#include <algorithm>
#include <numeric>

namespace enemies_test {

// Writes a revive as text, for example "Revive 1001 team". A null record gives UID 0, and a slot
// outside 1 to 4 adds " badslot", so a search for the plain text misses it and the test fails.
void RecordingLink::CreateMultiPlayer(int slot, const std::shared_ptr<game::SportPlayerInfo>& record, bool teamMate)
{
    const bool slotInRange = slot >= 1 && slot <= 4;
    calls.push_back("Revive " + std::to_string(record ? record->UID : 0) + (teamMate ? " team" : " enemy") +
                    (slotInRange ? "" : " badslot"));
}

// Compares whole strings: "HeadShot Me" doesn't count an entry "HeadShot Me Walker".
int RecordingLink::Count(const std::string& call) const { return int(std::ranges::count(calls, call)); }

float DummyPlayerHealth::Total() const
{
    // The starting value is 0.0f and not 0, because accumulate sums in the type of that argument
    // and an int would cut off fractions. With no hits the total is 0.
    return std::accumulate(hits.begin(), hits.end(), 0.0f, [](float sum, const Hit& hit) { return sum + hit.damage; });
}

AiBodyFixture::AiBodyFixture()
{
    // MakeBot and MakePlayer look these layers up by name, so the names must be set before a body
    // is made.
    engine::LayerMask::SetLayerName(8, "Player");
    engine::LayerMask::SetLayerName(9, "Team");
    engine::LayerMask::SetLayerName(10, "Enemy");
    // Asking for the instance brings the manager into being, and the frame after it lets it start
    // before the battle is marked as started.
    game::MediumManager::Instance();
    RunFrames(1);
    game::GameManager::Instance()->IsStart = true;
    game::SaveData::Instance().PlayerData.PlayerName = "Me";
    SetMode(1);
    link.counters.SetKillCount(0);  // as the HUD starts a battle
    game::AiBattleLink::SetCurrent(&link);
}

AiBodyFixture::~AiBodyFixture()
{
    // The link is a member, destroyed after this body but before the base fixture, so it is taken
    // out first; otherwise the static pointer would lead to a dead object.
    game::AiBattleLink::SetCurrent(nullptr);
    engine::LayerMask::ResetNames();
}

// The mode lives in the global save data and isn't put back by the destructor; each test gets mode
// 1 again from the constructor.
void AiBodyFixture::SetMode(int mode) { game::SaveData::Instance().GameEnum = mode; }

namespace {
// Parents without keeping the world position, so the offset given is relative to the parent part.
engine::SceneObject* AddPart(engine::SceneObject& parent, const char* name, engine::Vector3 at)
{
    auto* part = engine::SceneObject::Create(name);
    part->GetTransform()->SetParent(parent.GetTransform(), false);
    part->GetTransform()->SetLocalPosition(at);
    return part;
}

// The bones the controllers animate, with a capsule on the body and a sphere on the head tagged "Head".
void AddSkeleton(engine::SceneObject& body)
{
    // Offsets add up along the chain: hips at 1.0, spine at 1.2, head at 1.7 above the body's
    // origin.
    auto* hips = AddPart(body, "Hips", {0.0f, 1.0f, 0.0f});
    auto* spine = AddPart(*hips, "Spine", {0.0f, 0.2f, 0.0f});
    auto* head = AddPart(*spine, "Head", {0.0f, 0.5f, 0.0f});
    head->SetTag("Head");
    head->AddComponent<engine::SphereCollider>()->radius = 0.25f;
    AddPart(*hips, "LegL", {-0.2f, 0.0f, 0.0f});
    AddPart(*hips, "LegR", {0.2f, 0.0f, 0.0f});
    // This collider sits on the body itself and not on a bone, with its centre at hip height.
    body.AddComponent<engine::CapsuleCollider>()->center = {0.0f, 1.0f, 0.0f};
}

void AddTree(engine::SceneObject& body, const char* path)
{
    body.AddComponent<engine::ai::BehaviorTree>()->treePath = path;
}

void AddAttack(engine::SceneObject& body, Attack attack)
{
    switch (attack) {
    case Attack::Melee:
        // Only melee gets a value of its own here; the other attacks keep their defaults.
        body.AddComponent<game::MeleeAttack>()->attackSuccessTime = 0.5f;
        break;
    case Attack::Jump:
        body.AddComponent<game::JumpAttack>();
        break;
    case Attack::Remote:
        body.AddComponent<game::RemoteAttack>();
        break;
    case Attack::Pistol:
        body.AddComponent<game::PistolShootAttack>();
        break;
    case Attack::ShotGun:
        body.AddComponent<game::ShotGunShootAttack>();
        break;
    }
}

engine::SceneObject* MakeBody(const std::string& name, int id, bool isBot, Attack attack)
{
    auto* body = engine::SceneObject::Create(name);
    AddSkeleton(*body);
    if (isBot) {
        // A bot carries two trees, the idle one added first, while a zombie carries one. Code that
        // fetches a single tree from a bot has to mind which it gets.
        AddTree(*body, "BehaviorTrees/Test/BotIdle");
        AddTree(*body, "BehaviorTrees/Bot/Runaway");
    } else {
        AddTree(*body, "BehaviorTrees/Test/ZombieIdle");
    }
    body->AddComponent<engine::NavMeshAgent>()->stoppingDistance = 1.0f;
    // Agent and obstacle share the body, so the obstacle starts disabled and the body doesn't
    // stand in its own way.
    body->AddComponent<engine::NavMeshObstacle>()->SetEnabled(false);
    auto* animator = body->AddComponent<engine::Animator>();
    animator->SetRuntimeAnimatorController(engine::AnimatorAssets::LoadController(
        engine::Resources::GetAssetsRoot(), isBot ? "Animators/Bot" : "Animators/Zombie"));
    // The flag follows the kind of body and not its side: it is true for a bot on the player's
    // team as well.
    body->AddComponent<game::ZombieHealth>()->_isEnemy = isBot;
    AddAttack(*body, attack);
    // Added last, when health, attack, animator and trees are already on the body. The id is
    // assigned after AddComponent returns, so code running inside that call would still see the
    // default.
    body->AddComponent<game::MonsterAgent>()->m_Id = id;
    return body;
}
}  // namespace

engine::SceneObject* AiBodyFixture::MakeZombie(int id, Attack attack)
{
    return MakeBody("Zombie" + std::to_string(id), id, false, attack);
}

engine::SceneObject* AiBodyFixture::MakeBot(int id, Attack attack, bool teamMate)
{
    auto* body = MakeBody("Bot" + std::to_string(id), id, true, attack);
    // Layer and teamMate come from the same flag and have to agree, since one marks the body for
    // physics and the other the agent.
    body->SetLayer(engine::LayerMask::NameToLayer(teamMate ? "Team" : "Enemy"));
    Agent(body).teamMate = teamMate;
    return body;
}

engine::SceneObject* AiBodyFixture::MakePlayer(engine::Vector3 position)
{
    auto* player = engine::SceneObject::Create("Player");
    player->SetTag("Player");
    player->SetLayer(engine::LayerMask::NameToLayer("Player"));
    player->GetTransform()->SetPosition(position);
    player->AddComponent<engine::CapsuleCollider>()->center = {0.0f, 1.0f, 0.0f};
    player->AddComponent<DummyPlayerHealth>();
    return player;
}

std::shared_ptr<game::SportPlayerInfo> AiBodyFixture::MakeRecord(int UID, float health, float damage)
{
    auto record = std::make_shared<game::SportPlayerInfo>();
    record->UID = UID;
    record->Name = "P" + std::to_string(UID);
    record->Health = health;
    record->Damage = damage;
    record->Accurate = 0.0f;
    // An empty list and not a null pointer, so a record without skills can still be walked
    // through.
    record->SkillList = std::make_shared<std::vector<int>>();
    return record;
}

// Dereferences without a check, as Health does, so the body must come from MakeZombie or MakeBot;
// one from MakePlayer carries neither component.
game::MonsterAgent& AiBodyFixture::Agent(engine::SceneObject* body)
{
    return *body->GetComponent<game::MonsterAgent>();
}
game::ZombieHealth& AiBodyFixture::Health(engine::SceneObject* body)
{
    return *body->GetComponent<game::ZombieHealth>();
}

}  // namespace enemies_test
