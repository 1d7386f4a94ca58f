#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Vector3.h"

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class SceneObject;
class Shader;
class SkinnedMeshRenderer;
class Transform;
}  // namespace engine

namespace game {

class SingleModeData;
class ZombieModeData;
class SportPlayerInfo;
class IAIBody;

// The spawner and AI registry of one battle scene: it picks the player's side and point, creates the bodies of
// the battle's mode, and keeps the live opponents and team-mates, the bots' health bars by UID and the skins the
// night-vision skill turns into an x-ray view.
class EnemyDemo : public engine::Behaviour
{
public:
    static EnemyDemo* Instance() { return instance.Get(); }

    int EnemyCount = 0;
    std::vector<engine::Ref<engine::SceneObject>> listEnemy;
    std::vector<engine::Ref<engine::SceneObject>> listTeam;
    std::map<int, engine::Ref<engine::Component>> AIHealthMngDic;  // health bars (IHealthBar) by UID
    std::array<std::string, 5> enemyName{"Pistol", "SMG", "Rifle", "ShotGun", "SR"};
    std::shared_ptr<SingleModeData> singleModeData;
    std::shared_ptr<ZombieModeData> zombieModeData;
    int zombieUnlessLevel = 0;

    // How many way points the far-point draw tries before it takes the farthest one seen.
    static constexpr int MaxPointDraws = 64;
    static constexpr float FarPointSqrDistance = 400.0f;

    engine::Vector3 GetPlayerInitPos() const;
    engine::Vector3 GetPlayerDirect() const;
    void CreateMultiPlayer(int i, std::shared_ptr<SportPlayerInfo> info, bool teammate);
    engine::Routine CreateMatchEnemy();
    engine::Routine ChickenEnemyCreateControl(float delay);
    void SetAIHealthMng(int UID, engine::Component* bar);
    void ShowAIEmociton(int UID, int emoID);
    void FreshAIMvpShow();
    void CheckAIKillCount();
    engine::SceneObject* GetKillPlayerEnemy() const;
    void StopAllFighting();
    void OpenOrCloseNightVision(std::shared_ptr<engine::Shader> shader);

    void SingleModeInit();
    void ZombieModeInit();
    void MultiModeInit();
    void SurviveModeInit();

    int PlayerPosIndex() const { return _playerPosIndex; }
    float InitPosRange() const { return _initPosRange; }
    // The scene's "WayPoint" objects, as collected at start.
    const std::vector<engine::Ref<engine::SceneObject>>& ZombieInitPoints() const { return _zombieInitPosList; }
    bool IsNightVision() const { return _isNightVision; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Transform* PlayerSide() const;
    engine::Transform* OpposingSide() const;
    engine::Transform* Group(const char* path) const;
    // Creates a body from the template path at the point, facing the target (none: no turn).
    engine::SceneObject* Spawn(const std::string& path, engine::Vector3 at, const engine::Vector3* facing,
                               bool teammate = false);
    void RegisterSkins(engine::SceneObject& body);
    void SetNightVision(engine::SkinnedMeshRenderer& skin);
    engine::Vector3 ZombieSpawnPoint() const;
    void CreateSingleBot();
    void CreateZombie(const std::vector<int>& tiers, float hpRadio, float dmgRadio);
    std::vector<int> ZombieTiers(const ZombieModeData& row) const;
    std::shared_ptr<ZombieModeData> ZombieRow(int id) const;
    std::shared_ptr<SingleModeData> SingleRow(int id) const;
    static std::string BotTemplate(const SportPlayerInfo& info, bool teammate);

    engine::Routine SingleModeRoutine();
    engine::Routine ZombieModeRoutine();
    engine::Routine MultiModeRoutine();
    engine::Routine UnlessZombieRoutine();

    static inline engine::Ref<EnemyDemo> instance;
    std::vector<engine::Ref<engine::SceneObject>> _zombieInitPosList;
    bool _isNightVision = false;
    std::shared_ptr<engine::Shader> _xRayShader;
    std::vector<engine::Ref<engine::SkinnedMeshRenderer>> _enemysSkins;
    float _initPosRange = 0.0f;
    int _playerPosIndex = 0;
    bool listening = false;
};

}  // namespace game
