#pragma once
#include "engine/core/Vector3.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

namespace game {

class BattleDataModel;

// What the player's rig needs of the battle-scene controller. Get() gives the link set with SetCurrent (tests), else
// the running InitGameManager, else a free-play stand-in (a bare test floor): control on, the battle never ends, its
// own counters, and a defeat only logs.
class BattleLink
{
public:
    virtual ~BattleLink();

    static BattleLink& Get();
    // The controller of the running battle, or none to fall back on free play.
    static void SetCurrent(BattleLink* link);
    static BattleLink* GetCurrent();
    // A battle is running (not free play on a bare floor).
    static bool InBattle();

    virtual bool IsControlDisabled() const = 0;  // disableControl
    virtual void SetControlDisabled(bool disabled) = 0;
    virtual bool IsGameFinished() const = 0;
    virtual BattleDataModel& GetBattleData() = 0;
    virtual int GetQPlayerUid() const = 0;  // whoever killed the player last; 0 none
    virtual void SetQPlayerUid(int uid) = 0;
    virtual void Defeat() = 0;
    virtual void SetTouchHUDActive(bool active) = 0;
    // Set by the scoreboard's countdown when the dead player may return.
    virtual bool IsRevived() const = 0;
    virtual void SetRevived(bool revived) = 0;
    // The player's kills since the last death.
    virtual int GetStreakKillCount() const = 0;
    virtual void SetStreakKillCount(int count) = 0;
    // The battle royale's bonus set changed for the gun in hand.
    virtual void FreshChickenCollectEquipProp() {}
    virtual bool CheckIsOutOfCircle(engine::Vector3 /*position*/) const { return false; }
    virtual engine::SceneObject* GetChickenCircle() const { return nullptr; }
    // The live body whose participant UID is the player's last killer (none below 1000).
    virtual engine::SceneObject* GetKillPlayerEnemy() const { return nullptr; }
    // The camera the health bars face; the kill camera takes it while it runs.
    virtual void SetPlayMainCamera(engine::SceneObject* /*camera*/) {}
    virtual engine::SceneObject* GetPlayerViewCamera() const { return nullptr; }
    // Where the damage markers go: the battle HUD's layer; none without a HUD.
    virtual engine::Transform* GetBattleHUD() const { return nullptr; }
};

}  // namespace game
