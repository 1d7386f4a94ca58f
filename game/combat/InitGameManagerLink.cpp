/*
 * Passes the rig's questions and orders to the running InitGameManager, keeping no state of its
 * own. Running() is the way in: it yields the link only while a controller with battle data
 * exists, and the other methods rely on that without testing again. Most are plain reads or writes
 * of the controller; FreshChickenCollectEquipProp does real work, turning the collected cards into
 * player and gun bonuses.
 */
#include "game/combat/InitGameManagerLink.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/battle/EnemyDemo.h"
#include "game/battle/InitGameManager.h"
#include "game/battle/royale/ChickenBonus.h"
#include "game/combat/CameraControl.h"
#include "game/combat/GunScript.h"
#include "game/combat/WeaponManager.h"
#include "game/framework/core/EventCenter.h"
#include "game/framework/save/SaveData.h"
#include "game/framework/state/MediumManager.h"

#include <vector>

namespace game {

namespace {

// Needs a live controller, since the instance is dereferenced untested; Running() makes that test
// for the callers.
InitGameManager& Battle() { return *InitGameManager::Instance(); }

}  // namespace

BattleLink* InitGameManagerLink::Running()
{
    // One link serves all battles, so the pointer outlives the battle it was fetched in. Ask
    // Running() again rather than keep it, as only that call checks the controller and its data.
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

void InitGameManagerLink::FreshChickenCollectEquipProp()
{
    BattleDataModel& data = *Battle().battleData;
    const auto& saved = SaveData::Instance().CollectEquipList;
    // A copy of the saved cards, empty when no list has been saved, so the bonus is still worked
    // out and stored for an empty bag.
    const std::vector<std::shared_ptr<RewardCardItem>> bag =
        saved ? *saved : std::vector<std::shared_ptr<RewardCardItem>>{};
    WeaponManager* holder = WeaponManager::Instance();
    GunPropValue held;
    // The held gun's values are looked up only when the bag has an attachment; otherwise they stay
    // at their defaults. A weapon ID of 0 is first replaced by the saved main weapon, and that
    // choice stays in the holder.
    if (holder && ChickenBonus::HasAttachment(bag)) {
        if (holder->nowEquipWeaponID == 0) holder->nowEquipWeaponID = SaveData::Instance().PlayerData.MainWeapon;
        held = MediumManager::Instance()->GetGunPropValueByID(holder->nowEquipWeaponID);
    }
    const ChickenBonus bonus = ChickenBonus::Of(bag, held);
    data.SetChickenAddPlayerPropValue(bonus.player);
    data.SetChickenAddGunPropValue(bonus.gun);
    // The bonus is added to MediumManager's values, not to those now in the battle data, which
    // already hold the bonus of an earlier call.
    const PlayerPropValue next = MediumManager::Instance()->GetPlayerFinalPropValue() + bonus.player;
    const PlayerPropValue before = data.GetPlayerPropValue();
    // The old maximum is the divisor below, so at 0 the player's stats, hit points and speed are
    // left alone. Otherwise the share of health is kept: 60 points of 100 become 90 when the
    // maximum rises to 150.
    if (before.health != 0.0f) {
        // The stats first, so the hit-point bar redraws against the new maximum.
        const float hp = next.health / before.health * data.GetPlayerHp();
        data.SetPlayerPropValue(next);
        data.SetPlayerHp(hp);
        // A moveSpeed of 100 gives 6, and 120 gives 6.2.
        if (CameraControl* look = CameraControl::Instance())
            look->movementSpeed = (next.moveSpeed - 100.0f) / 100.0f + 6.0f;
    }
    // Sent after the bonuses are stored, so listeners that read the battle data find the new ones.
    EventCenter::Broadcast(EventTypeEnum::FreshChickenPropShow);
    if (GunScript* gun = holder ? holder->GetGunInHand() : nullptr) gun->FreshGunDamage();
}

}  // namespace game
