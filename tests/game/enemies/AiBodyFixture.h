#pragma once
#include "engine/core/SceneObject.h"
#include "game/battle/BattleDataModel.h"
#include "game/combat/HealthManager.h"
#include "game/enemies/AiBattleLink.h"
#include "tests/support/EngineFixture.h"

#include <memory>
#include <string>
#include <vector>

namespace game {
class MonsterAgent;
class SportPlayerInfo;
class ZombieHealth;
}  // namespace game

namespace enemies_test {

// The battle as the bodies see it: counters, and a record of every call into the controller and the spawner.
class RecordingLink : public game::AiBattleLink
{
public:
    game::BattleDataModel counters;
    bool finished = false;
    int liveEnemies = 0;
    engine::SceneObject* circle = nullptr;
    bool outOfCircle = false;
    std::vector<std::string> calls;  // "HeadShot Me Walker", "Revive 1001 team", "Replace 1", ...
    std::vector<std::string> texts;  // floating numbers

    bool IsGameFinished() override { return finished; }
    game::BattleDataModel* BattleData() override { return &counters; }
    void AddStreakKill() override { calls.push_back("Streak"); }
    void HeadShot(const std::string& player, const std::string& body) override
    {
        calls.push_back("HeadShot " + player + " " + body);
    }
    void NormalShot(const std::string& player, const std::string& body) override
    {
        calls.push_back("NormalShot " + player + " " + body);
    }
    bool CheckIsOutOfCircle(engine::Vector3) override { return outOfCircle; }
    engine::SceneObject* ChickenCircle() override { return circle; }
    void PlayZhuaEffect() override { calls.push_back("Zhua"); }
    void PlayNianYeEffect() override { calls.push_back("NianYe"); }
    void RemoveFromLists(game::MonsterAgent&) override { calls.push_back("Removed"); }
    int LiveEnemyCount() override { return liveEnemies; }
    void CreateMultiPlayer(int slot, const std::shared_ptr<game::SportPlayerInfo>& record, bool teamMate) override;
    void CreateMatchEnemy() override { calls.push_back("MatchEnemy"); }
    void ChickenEnemyCreateControl(float delay) override { calls.push_back("Replace " + std::to_string(int(delay))); }
    void RemoveTeachEnemy(engine::SceneObject&) override { calls.push_back("TeachRemoved"); }
    void ShowDamageText(engine::Transform&, const std::string& text, engine::Color color, float) override
    {
        texts.push_back(text + (color.g == 0.0f ? " red" : " white"));
    }
    int Count(const std::string& call) const;
};

// The player as the bodies see it: tagged "Player" on the "Player" layer, recording every hit.
class DummyPlayerHealth : public game::HealthManager
{
public:
    struct Hit
    {
        int UID;
        float damage;
        engine::SceneObject* origin;
    };
    std::vector<Hit> hits;

    using HealthManager::TakeDamage;
    void TakeDamage(int UID, engine::Vector3, engine::Vector3, float damage, engine::Collider*,
                    engine::SceneObject* origin, float) override
    {
        hits.push_back({UID, damage, origin});
    }
    void TakeDamage(int UID, float damage, engine::SceneObject* origin) override
    {
        ForwardShortHit(UID, damage, origin);
    }
    float Total() const;
};

enum class Attack
{
    Melee,
    Jump,
    Remote,
    Pistol,
    ShotGun
};

// A started battle (tables loaded, IsStart set, zombie mode) with the recording link installed, and small bodies
// put together the way the templates put them together.
class AiBodyFixture : public testing_support::EngineFixture
{
protected:
    AiBodyFixture();
    ~AiBodyFixture() override;

    // A zombie of that zombie-table row, not yet set up.
    engine::SceneObject* MakeZombie(int id, Attack attack = Attack::Melee);
    // A bot of that row with the pistol or the shotgun, not yet set up.
    engine::SceneObject* MakeBot(int id, Attack attack = Attack::Pistol, bool teamMate = false);
    engine::SceneObject* MakePlayer(engine::Vector3 position);
    std::shared_ptr<game::SportPlayerInfo> MakeRecord(int UID, float health = 100.0f, float damage = 20.0f);
    void SetMode(int mode);

    static game::MonsterAgent& Agent(engine::SceneObject* body);
    static game::ZombieHealth& Health(engine::SceneObject* body);

    RecordingLink link;
};

}  // namespace enemies_test
