#pragma once
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "game/battle/BattleDataModel.h"
#include "game/combat/BattleLink.h"
#include "game/combat/HealthManager.h"
#include "tests/support/EngineFixture.h"

#include <string>
#include <vector>

namespace engine {
class ScriptedInput;
}

namespace game {
class CameraControl;
class GunScript;
class PlayerDeathFlow;
class SimplePlayerHealth;
class WeaponManager;
}  // namespace game

namespace combat_test {

// The battle controller as the rig sees it, recording what the rig asks of it.
class TestBattle final : public game::BattleLink
{
public:
    TestBattle();
    ~TestBattle() override;

    bool IsControlDisabled() const override { return disableControl; }
    void SetControlDisabled(bool disabled) override { disableControl = disabled; }
    bool IsGameFinished() const override { return finished; }
    game::BattleDataModel& GetBattleData() override { return data; }
    int GetQPlayerUid() const override { return qPlayerUid; }
    void SetQPlayerUid(int uid) override { qPlayerUid = uid; }
    void Defeat() override { ++defeats; }
    void SetTouchHUDActive(bool active) override { touchHUDShown = active; }
    bool IsRevived() const override { return revived; }
    void SetRevived(bool value) override { revived = value; }
    int GetStreakKillCount() const override { return streak; }
    void SetStreakKillCount(int count) override { streak = count; }
    engine::SceneObject* GetKillPlayerEnemy() const override { return killer.Get(); }
    void SetPlayMainCamera(engine::SceneObject* camera) override { playMainCamera = camera; }
    engine::SceneObject* GetPlayerViewCamera() const override { return viewCamera.Get(); }
    bool CheckIsOutOfCircle(engine::Vector3) const override { return outOfCircle; }

    game::BattleDataModel data;
    bool disableControl = false;
    bool finished = false;
    int qPlayerUid = 0;
    int defeats = 0;
    bool revived = false;
    int streak = 0;
    bool outOfCircle = false;
    bool touchHUDShown = true;
    engine::Ref<engine::SceneObject> killer;
    engine::Ref<engine::SceneObject> playMainCamera;
    engine::Ref<engine::SceneObject> viewCamera;
};

struct Hit
{
    int UID;
    float damage;
    std::string part;  // tag of the struck collider
    engine::SceneObject* origin;
    float headShotRatio;
};

// A target that records every full hit.
class DummyHealth : public game::HealthManager
{
public:
    std::vector<Hit> hits;

    using HealthManager::TakeDamage;
    void TakeDamage(int UID, engine::Vector3, engine::Vector3, float damage, engine::Collider* bodyPart,
                    engine::SceneObject* origin, float headShotRatio) override;
};

// A test floor with the player rig standing on it, a target dummy in front of it on the enemy layer, the battle
// controller stand-in and the death flow. The save holds Rifle1 (id 1) as the main gun and Pistol1 (id 2) as the
// sub gun and fires in the manual mode unless a test says otherwise.
class CombatFixture : public testing_support::EngineFixture
{
protected:
    CombatFixture();
    ~CombatFixture() override;

    void SpawnRig(engine::Vector3 at = {0.0f, 0.1f, 0.0f});
    // A dummy whose body (or head) is at eye height, `distance` metres in front of the rig.
    DummyHealth* PlaceDummy(float distance, bool headAtEye);
    engine::SceneObject* Block(const char* name, engine::Vector3 position, engine::Vector3 size);
    engine::ScriptedInput& Input();
    void Hold(const char* button, float seconds);
    void Tap(const char* button);

    game::GunScript* Gun() const;
    float Eye() const;

    TestBattle battle;
    engine::SceneObject* rig = nullptr;
    game::CameraControl* look = nullptr;
    game::WeaponManager* holder = nullptr;
    game::SimplePlayerHealth* health = nullptr;
    game::PlayerDeathFlow* flow = nullptr;
    engine::SceneObject* spawnMarker = nullptr;
};

}  // namespace combat_test
