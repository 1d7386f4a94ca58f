#include "game/combat/InitGameManagerLink.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/battle/EnemyDemo.h"
#include "game/battle/InitGameManager.h"

namespace game {

namespace {

InitGameManager& Battle() { return *InitGameManager::Instance(); }

}  // namespace

BattleLink* InitGameManagerLink::Running()
{
    static InitGameManagerLink link;
    return InitGameManager::Instance() && InitGameManager::Instance()->battleData ? &link : nullptr;
}

bool InitGameManagerLink::IsControlDisabled() const { return Battle().disableControl; }
void InitGameManagerLink::SetControlDisabled(bool disabled) { Battle().disableControl = disabled; }
bool InitGameManagerLink::IsGameFinished() const { return Battle().IsGameFinished; }
BattleDataModel& InitGameManagerLink::GetBattleData() { return *Battle().battleData; }
int InitGameManagerLink::GetQPlayerUid() const { return Battle().QPlayerUid; }
void InitGameManagerLink::SetQPlayerUid(int uid) { Battle().QPlayerUid = uid; }
void InitGameManagerLink::Defeat() { Battle().Defeat(); }

void InitGameManagerLink::SetTouchHUDActive(bool active)
{
    if (Battle().TouchHUD) Battle().TouchHUD->SetActive(active);
}

bool InitGameManagerLink::IsRevived() const { return Battle().isRevived; }
void InitGameManagerLink::SetRevived(bool revived) { Battle().isRevived = revived; }
int InitGameManagerLink::GetStreakKillCount() const { return Battle().StreakKillCount; }
void InitGameManagerLink::SetStreakKillCount(int count) { Battle().StreakKillCount = count; }

bool InitGameManagerLink::CheckIsOutOfCircle(engine::Vector3 position) const
{
    return Battle().CheckIsOutOfCircle(position);
}

engine::SceneObject* InitGameManagerLink::GetChickenCircle() const { return Battle().ChickenCircle.Get(); }

engine::SceneObject* InitGameManagerLink::GetKillPlayerEnemy() const
{
    const EnemyDemo* spawner = EnemyDemo::Instance();
    return spawner ? spawner->GetKillPlayerEnemy() : nullptr;
}

void InitGameManagerLink::SetPlayMainCamera(engine::SceneObject* camera) { Battle().PlayMainCamera = camera; }
engine::SceneObject* InitGameManagerLink::GetPlayerViewCamera() const { return Battle().PlayerViewCamera.Get(); }

engine::Transform* InitGameManagerLink::GetBattleHUD() const
{
    engine::SceneObject* hud = Battle().BattleHUD.Get();
    if (!hud) return nullptr;
    // The layer that a finished battle hides, so the markers go with it.
    engine::Transform* layer = hud->GetTransform()->Find("BattleHUD");
    return layer ? layer : hud->GetTransform();
}

}  // namespace game
