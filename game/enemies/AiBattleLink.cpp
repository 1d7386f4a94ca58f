/*
 * Forwards what an AI body asks of its battle to the scene's singletons. Callers go through
 * Current(), which picks the installed link or the default one. Each default method looks its
 * singleton up again on every call and keeps nothing, so it follows whichever battle is running.
 * Where the singleton is missing, actions do nothing and queries give a neutral answer such as
 * false, 0, null or an empty list.
 */
#include "game/enemies/AiBattleLink.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Texture.h"
#include "game/battle/EnemyDemo.h"
#include "game/battle/InitGameManager.h"
#include "game/battle/tutorial/TeachLevelCtrl.h"
#include "game/combat/PlayerDeathFlow.h"
#include "game/enemies/HealthBillboardManager.h"
#include "game/enemies/MonsterAgent.h"
#include "game/hud/damagetext/ShootTextProController.h"

#include <algorithm>

namespace game {
namespace {
AiBattleLink battleLink;
// Null means no link is installed and the default one answers.
AiBattleLink* current = nullptr;

// Removes every entry that refers to the body, duplicates included; entries for other bodies keep
// their order.
void Forget(std::vector<engine::Ref<engine::SceneObject>>& list, const engine::SceneObject* body)
{
    std::erase_if(list, [body](const engine::Ref<engine::SceneObject>& entry) { return entry.Get() == body; });
}
}  // namespace

AiBattleLink& AiBattleLink::Current() { return current ? *current : battleLink; }

// Stores the address without taking ownership: the link must outlive its use here, or be replaced
// before it is destroyed.
void AiBattleLink::SetCurrent(AiBattleLink* link) { current = link; }

// Without a controller the battle counts as still running.
bool AiBattleLink::IsGameFinished()
{
    const InitGameManager* controller = InitGameManager::Instance();
    return controller && controller->IsGameFinished;
}

// The controller keeps ownership of the data. Null can mean no controller or a controller without
// data, so callers need just one check.
BattleDataModel* AiBattleLink::BattleData()
{
    InitGameManager* controller = InitGameManager::Instance();
    return controller ? controller->battleData.get() : nullptr;
}

void AiBattleLink::AddStreakKill()
{
    if (InitGameManager* controller = InitGameManager::Instance()) controller->StreakKillCount += 1;
}

void AiBattleLink::HeadShot(const std::string& playerName, const std::string& bodyName)
{
    if (PlayerDeathFlow* flow = PlayerDeathFlow::Instance()) flow->HeadShot(playerName, bodyName);
}

void AiBattleLink::NormalShot(const std::string& playerName, const std::string& bodyName)
{
    if (PlayerDeathFlow* flow = PlayerDeathFlow::Instance()) flow->NormalShot(playerName, bodyName);
}

// Without a controller no position counts as outside.
bool AiBattleLink::CheckIsOutOfCircle(engine::Vector3 position)
{
    const InitGameManager* controller = InitGameManager::Instance();
    return controller && controller->CheckIsOutOfCircle(position);
}

// The 0 for a missing controller reads the same as "nobody".
int AiBattleLink::QPlayerUid()
{
    const InitGameManager* controller = InitGameManager::Instance();
    return controller ? controller->QPlayerUid : 0;
}

engine::SceneObject* AiBattleLink::ChickenCircle()
{
    const InitGameManager* controller = InitGameManager::Instance();
    return controller ? controller->ChickenCircle.Get() : nullptr;
}

const engine::Template* AiBattleLink::CollectEquipPrefab()
{
    const InitGameManager* controller = InitGameManager::Instance();
    return controller ? controller->CollectEquipPrefab.get() : nullptr;
}

engine::Transform* AiBattleLink::ControllerTransform()
{
    InitGameManager* controller = InitGameManager::Instance();
    return controller ? controller->GetTransform() : nullptr;
}

void AiBattleLink::PlayZhuaEffect()
{
    if (InitGameManager* controller = InitGameManager::Instance()) controller->PlayZhuaEffect();
}

void AiBattleLink::PlayNianYeEffect()
{
    if (InitGameManager* controller = InitGameManager::Instance()) controller->PlayNianYeEffect();
}

// Prefers the camera the controller names. The main camera steps in when there is no controller or
// its reference is empty, and the result is null when that is missing too.
engine::Transform* AiBattleLink::PlayMainCamera()
{
    if (const InitGameManager* controller = InitGameManager::Instance())
        if (engine::SceneObject* camera = controller->PlayMainCamera.Get()) return camera->GetTransform();
    engine::Camera* camera = engine::Camera::GetMain();
    return camera ? camera->GetTransform() : nullptr;
}

// Returns a shared pointer, so the caller's copy keeps the texture alive on its own.
std::shared_ptr<engine::Texture> AiBattleLink::FreezeTexture()
{
    const InitGameManager* controller = InitGameManager::Instance();
    return controller ? controller->freezeTexture : nullptr;
}

engine::SceneObject* AiBattleLink::PlayerRig()
{
    const InitGameManager* controller = InitGameManager::Instance();
    return controller ? controller->FPSController.Get() : nullptr;
}

void AiBattleLink::SetAIHealthMng(int uid, HealthBillboardManager* billboard)
{
    if (EnemyDemo* spawner = EnemyDemo::Instance()) spawner->SetAIHealthMng(uid, billboard);
}

void AiBattleLink::RemoveFromLists(MonsterAgent& body) { RemoveBodyFromLists(*body.GetSceneObject(), body.teamMate); }

// Only the list picked by `teamMate` is searched, so the flag must match the side the body was
// listed under; with the wrong flag its entry stays.
void AiBattleLink::RemoveBodyFromLists(engine::SceneObject& body, bool teamMate)
{
    EnemyDemo* spawner = EnemyDemo::Instance();
    if (!spawner) return;
    Forget(teamMate ? spawner->listTeam : spawner->listEnemy, &body);
}

// Builds a new vector, so a caller can go through it while the spawner's lists change. Empty
// references are skipped. The pointers don't own the bodies, so use them at once rather than store
// them.
std::vector<engine::SceneObject*> AiBattleLink::SideBodies(bool team)
{
    std::vector<engine::SceneObject*> bodies;
    const EnemyDemo* spawner = EnemyDemo::Instance();
    if (!spawner) return bodies;
    for (const auto& body : team ? spawner->listTeam : spawner->listEnemy)
        if (engine::SceneObject* live = body.Get()) bodies.push_back(live);
    return bodies;
}

// Counts references that still hold a body, not the list's length: five entries of which two are
// empty give 3.
int AiBattleLink::LiveEnemyCount()
{
    const EnemyDemo* spawner = EnemyDemo::Instance();
    if (!spawner) return 0;
    return int(std::ranges::count_if(spawner->listEnemy, [](const auto& body) { return bool(body); }));
}

void AiBattleLink::CreateMultiPlayer(int slot, const std::shared_ptr<SportPlayerInfo>& record, bool teamMate)
{
    if (EnemyDemo* spawner = EnemyDemo::Instance()) spawner->CreateMultiPlayer(slot, record, teamMate);
}

// The routine is started on the spawner, not on the body that asks for it, so it doesn't run as
// one of that body's routines.
void AiBattleLink::CreateMatchEnemy()
{
    if (EnemyDemo* spawner = EnemyDemo::Instance()) spawner->StartRoutine(spawner->CreateMatchEnemy());
}

// The delay is handed to the spawner's routine; this call itself returns without waiting.
void AiBattleLink::ChickenEnemyCreateControl(float delay)
{
    if (EnemyDemo* spawner = EnemyDemo::Instance()) spawner->StartRoutine(spawner->ChickenEnemyCreateControl(delay));
}

void AiBattleLink::RemoveTeachEnemy(engine::SceneObject& body)
{
    if (TeachLevelCtrl* teach = TeachLevelCtrl::Instance()) teach->RemoveEnemy(body);
}

// The number comes from a ShootTextProController on the body's own object; a body without one
// shows no number.
void AiBattleLink::ShowDamageText(engine::Transform& body, const std::string& text, engine::Color color, float scale)
{
    auto* numbers = body.GetSceneObject()->GetComponent<ShootTextProController>();
    if (!numbers) return;
    // Path, delay and animation are fields of the component, not arguments of CreatShootText. They
    // are set anew before each text, so values left by another caller don't carry over.
    numbers->textMoveType = numbers->RandomParabola();
    numbers->SetDelayMoveTime(0.0f);
    numbers->textAnimationType = TextAnimationType::Burst;
    numbers->CreatShootText(text, &body, color, scale);
}

}  // namespace game
