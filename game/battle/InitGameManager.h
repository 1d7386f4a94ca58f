#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/core/Vector3.h"
#include "game/battle/BattleDataModel.h"
#include "game/framework/data/GameEnum.h"

#include <memory>
#include <vector>

namespace engine {
class SceneObject;
class Transform;
class Texture2D;
}  // namespace engine

namespace game {

class SkillData;
class IPlayerRig;
class ITouchControls;

// The controller of one battle scene: it creates the battle counters, builds the battle's screen and player, puts
// the player at the spawner's point, starts the music, and ends the battle. Victory and Defeat are the only ways a
// battle ends, and each battle ends once.
class InitGameManager : public engine::Behaviour
{
public:
    static InitGameManager* Instance() { return instance.Get(); }

    std::shared_ptr<BattleDataModel> battleData;
    // Designer values of the scene object.
    std::shared_ptr<engine::Template> TouchHUDObj;
    std::shared_ptr<engine::Template> FPSControllerObj;
    std::shared_ptr<engine::Template> BattleHUDObj;
    std::shared_ptr<engine::Texture2D> freezeTexture;  // the normal map frozen bodies wear
    engine::Ref<engine::SceneObject> ChickenCircle;
    std::shared_ptr<engine::Template> CollectEquipPrefab;

    engine::Ref<engine::SceneObject> TouchHUD;
    engine::Ref<engine::SceneObject> FPSController;
    engine::Ref<engine::SceneObject> BattleHUD;
    bool disableControl = false;
    std::vector<std::shared_ptr<SkillData>> skillDatas;
    bool IsGameFinished = false;
    int StreakKillCount = 0;
    float Timer = 0.0f;  // seconds of battle since the countdown closed
    bool isMvp = false;
    engine::Ref<engine::SceneObject> cloneDeathObj;
    int QPlayerUid = 0;  // who killed the player last; 0 none
    engine::Ref<engine::SceneObject> PlayMainCamera;
    engine::Ref<engine::SceneObject> PlayerViewCamera;
    engine::Ref<engine::Transform> playerTransform;
    float shrinkSpeed = 10.0f;
    float KillSomeOneTimer = 0.0f;
    float warningTimer = 0.0f;
    bool isShowWarning = false;
    bool isRevived = false;

    static constexpr engine::Vector3 EffectShowPos{0.0f, 262.0f, -0.1f};
    static constexpr engine::Vector3 EffectInitPos{0.0f, 262.0f, 0.0f};

    void DisableOperate();
    void EnableOperate();
    void Victory();
    void Defeat();
    // The connection is lost: the battle freezes, but does not end.
    void StopPing();
    void PlayWarningTip();
    engine::Routine CloseWarningTip(float delay);
    void PlayZhuaEffect();
    void PlayNianYeEffect();
    void InitPlayInfo() {}
    // True when the point lies outside the battle royale's circle (height ignored; on the rim is inside); always
    // false without a circle.
    bool CheckIsOutOfCircle(engine::Vector3 point) const;
    // Puts PickupCount pickups on distinct "EquipPos" points (one on each when there are fewer).
    void CreateCollectEquip();
    static constexpr int PickupCount = 20;
    // The battle royale's circle closes in every frame until its scale falls below MinCircleScale.
    void ShrinkChickenCircle();
    // A kill between two other participants every 1 to 5 s while more are counted than live and dead.
    void ChickenRandomKill();
    static constexpr float MinCircleScale = 10.0f;
    float GetCircleRadius() const;

    engine::SceneObject* HeadShotEffect() const { return _headShot1Effect.Get(); }
    engine::SceneObject* WarningEffect() const { return _warningEffect.Get(); }
    // The rig's and the touch controls' faces the controller drives; none while they do not offer them.
    IPlayerRig* Rig() const;
    ITouchControls* Touch() const;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void CreateScreen();
    void PlacePlayer();
    void SetUpSkills();
    void SetUpEffects();
    void StartMusic();
    void CreateGroundPlane();
    // What Victory and Defeat share: controls, look, gun, crosshair and the HUD's top bar off.
    void StopBattleControls();
    void OpenEndPanel(bool victory);
    void HideKillBanner();
    static GameEnum Mode();
    static std::size_t DrawUnusedPoint(const std::vector<bool>& used);

    static inline engine::Ref<InitGameManager> instance;
    engine::Ref<engine::Transform> _effectParent;
    engine::Ref<engine::SceneObject> _headShot1Effect;
    engine::Ref<engine::SceneObject> _warningEffect;
    std::shared_ptr<engine::Template> _zhuaEffect;
    std::shared_ptr<engine::Template> _nianyeEffect;
    bool ended = false;  // Victory or Defeat has taken effect
};

}  // namespace game
