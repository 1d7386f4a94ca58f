#pragma once
#include "engine/core/Color.h"
#include "engine/core/Vector3.h"

#include <memory>
#include <string>

namespace engine {
class SceneObject;
class Template;
class Texture;
class Transform;
}  // namespace engine

namespace game {

class BattleDataModel;
class HealthBillboardManager;
class MonsterAgent;
class SportPlayerInfo;

// What an AI body reaches in its battle: the scene's controller (counters, kill banners, circle, screen effects),
// the spawner (lists, revives, replacements), the tutorial and the floating damage numbers. The running battle
// installs the link that serves them; without one every call is answered as by an empty battle, so a body works
// in any scene, and tests install their own.
class AiBattleLink
{
public:
    virtual ~AiBattleLink() = default;

    // The installed link, or the empty one.
    static AiBattleLink& Current();
    // None puts the empty link back.
    static void SetCurrent(AiBattleLink* link);

    // Battle controller.
    virtual bool IsGameFinished() { return false; }
    virtual BattleDataModel* BattleData() { return nullptr; }
    virtual void AddStreakKill() {}
    virtual void HeadShot(const std::string& /*playerName*/, const std::string& /*bodyName*/) {}
    virtual void NormalShot(const std::string& /*playerName*/, const std::string& /*bodyName*/) {}
    virtual bool CheckIsOutOfCircle(engine::Vector3 /*position*/) { return false; }
    virtual engine::SceneObject* ChickenCircle() { return nullptr; }
    virtual const engine::Template* CollectEquipPrefab() { return nullptr; }
    virtual engine::Transform* ControllerTransform() { return nullptr; }
    virtual void PlayZhuaEffect() {}
    virtual void PlayNianYeEffect() {}
    // The camera the health bars face; the main camera unless the battle says otherwise.
    virtual engine::Transform* PlayMainCamera();
    virtual std::shared_ptr<engine::Texture> FreezeTexture() { return nullptr; }

    // Spawner.
    virtual void SetAIHealthMng(int /*uid*/, HealthBillboardManager* /*billboard*/) {}
    // Takes a dead body off the spawner's team or enemy list.
    virtual void RemoveFromLists(MonsterAgent& /*body*/) {}
    virtual int LiveEnemyCount() { return 0; }
    virtual void CreateMultiPlayer(int /*slot*/, const std::shared_ptr<SportPlayerInfo>& /*record*/, bool /*teamMate*/)
    {}
    virtual void CreateMatchEnemy() {}
    virtual void ChickenEnemyCreateControl(float /*delay*/) {}

    // Tutorial.
    virtual void RemoveTeachEnemy(engine::SceneObject& /*body*/) {}

    // Floating damage number over the body.
    virtual void ShowDamageText(engine::Transform& /*body*/, const std::string& /*text*/, engine::Color /*color*/,
                                float /*scale*/)
    {}
};

}  // namespace game
