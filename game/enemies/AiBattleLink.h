#pragma once
#include "engine/core/Color.h"
#include "engine/core/Vector3.h"

#include <memory>
#include <string>
#include <vector>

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
// the spawner (lists, revives, replacements), the tutorial and the floating damage numbers. The default link serves
// them from the running battle scene and answers as an empty battle where a part is missing, so a body works in
// any scene; tests install their own.
class AiBattleLink
{
public:
    virtual ~AiBattleLink() = default;

    // The installed link, or the running battle's.
    static AiBattleLink& Current();
    // None puts the running battle's link back.
    static void SetCurrent(AiBattleLink* link);

    // Battle controller.
    virtual bool IsGameFinished();
    virtual BattleDataModel* BattleData();
    virtual void AddStreakKill();
    virtual void HeadShot(const std::string& playerName, const std::string& bodyName);
    virtual void NormalShot(const std::string& playerName, const std::string& bodyName);
    virtual bool CheckIsOutOfCircle(engine::Vector3 position);
    virtual engine::SceneObject* ChickenCircle();
    // Who killed the player last since the revive; 0 nobody.
    virtual int QPlayerUid();
    virtual const engine::Template* CollectEquipPrefab();
    virtual engine::Transform* ControllerTransform();
    virtual void PlayZhuaEffect();
    virtual void PlayNianYeEffect();
    // The camera the health bars face.
    virtual engine::Transform* PlayMainCamera();
    virtual std::shared_ptr<engine::Texture> FreezeTexture();
    // The player's rig, or none.
    virtual engine::SceneObject* PlayerRig();

    // Spawner.
    virtual void SetAIHealthMng(int uid, HealthBillboardManager* billboard);
    // Takes a dead body off the spawner's team or enemy list.
    virtual void RemoveFromLists(MonsterAgent& body);
    virtual void RemoveBodyFromLists(engine::SceneObject& body, bool teamMate);
    // The live bodies of the spawner's team list (or its enemy list).
    virtual std::vector<engine::SceneObject*> SideBodies(bool team);
    virtual int LiveEnemyCount();
    virtual void CreateMultiPlayer(int slot, const std::shared_ptr<SportPlayerInfo>& record, bool teamMate);
    virtual void CreateMatchEnemy();
    virtual void ChickenEnemyCreateControl(float delay);

    // Tutorial.
    virtual void RemoveTeachEnemy(engine::SceneObject& body);

    // Floating damage number over the body.
    virtual void ShowDamageText(engine::Transform& body, const std::string& text, engine::Color color, float scale);
};

}  // namespace game
