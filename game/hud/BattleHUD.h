#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/framework/data/GameEnum.h"

#include <memory>
#include <string>

namespace game {

class BattleDataModel;
class KillItem;
class UIBase;
struct PropertyChangedEventArgs;

// The battle's head-up display: the running mode's top bar with its counters and clock, the hit-point bar, the
// freeze overlay and the zombie stage's title. It decides most battles: it watches the battle counters and the
// match clock and calls the controller's Victory or Defeat when a mode's goal is met.
class BattleHUD : public engine::Behaviour
{
public:
    using ObjectRef = engine::Ref<engine::SceneObject>;
    using TextRef = engine::Ref<engine::Text>;
    using ImageRef = engine::Ref<engine::Image>;

    static constexpr int ChickenTotal = 99;  // bodies of the battle royale

    // The six top bars; exactly one shows.
    ObjectRef _singleTop;
    ObjectRef _zombieTop;
    ObjectRef _mutilTop;
    ObjectRef _deathTop;
    ObjectRef _zombieTopUnless;
    ObjectRef _zombieTopDefense;
    TextRef single_EnemyCount;
    TextRef zombie_EnemyCount;
    TextRef zombie_LevelCount;
    TextRef mutil_BlueCount;
    TextRef mutil_RedCount;
    TextRef mutil_Timer;
    TextRef mutil_TotalCount;
    ImageRef image_Blood;
    ImageRef image_Follow;  // trails image_Blood
    TextRef _hPText;
    engine::Ref<engine::Transform> tr_CrossHair;  // the rig's "Canvas/CrossHair", found at start
    ImageRef image_DamageEffect;                  // its alpha is the player's health's
    ImageRef image_FreezeEffect;
    ImageRef Image_EnemyProgress;
    ImageRef Image_EnemyUnlessProgress;
    engine::Ref<engine::Transform> _killSettleParent;
    TextRef _streakKillCount;
    TextRef _death_Timer;
    TextRef _deathModeMoneyText;
    TextRef _deathModeGoldText;
    TextRef _defenseMoney;
    TextRef _defenseCard;
    TextRef _defenseKillCount;
    TextRef _defenseEnemyLevel;
    TextRef _missionTitle;

    std::shared_ptr<BattleDataModel> battleData;
    GameEnum _gameEnum = GameEnum::SINGLE_MODE;
    int isMocking = 0;  // 1 while the top bar's press has the scoreboard open
    engine::Ref<UIBase> mutil;

    // The kill feed: rows under _killSettleParent, whose first child is the row template.
    ObjectRef _killItemTemplate;
    std::string _playerName, _playerHead, _playerPhiz;  // the last taunt in the player's layout
    std::string _enemyName, _enemyHead, _enemyPhiz;     // the last enemy taunt; kept between taunts

    void Display(BattleDataModel* sender, const PropertyChangedEventArgs& e);
    void ShowTopUI();
    void InitDisPlay();
    engine::Routine MutilTimerDown(TextRef Timer);
    engine::Routine ShowZombieMissionTitle();
    void ReflashZombieUnlessLevelInfo(int level);
    void ShowOrHideFreezeEffect(bool active);
    void FreshDeathModeMoneyShow();
    void MutiltopClick();

    // Kill feed and taunts.
    void AddKillItem(std::string killName, std::string deadName, bool isHeadShot, bool isTeam);
    void PlayerPhiz(std::string phiz);
    void RefreshKillList();
    void KillPlayerEnemyShowPhiz(int uid);
    engine::Routine StartGamePhiz();
    engine::Routine EnemyPhiz(bool isTeam);

    // "mm:ss" of the match clock.
    static std::string ClockText(int minutes, int seconds);
    // Hit points as the bar's text: "0" at or below 0, else rounded up.
    static std::string HpText(float hp);
    // Where the feed's row at `index` among its children rests (the row template is child 0).
    static float KillRowY(int index);

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowKills();
    void ShowHp();
    void ShowTeamKills(const std::string& name);
    void Decide(bool clockOver);
    void LinkDamageOverlay();
    void ListenToFeed(bool listen);
    KillItem* PlaceKillRow();
    engine::Routine RivalPhiz(int uid);
    void TeammatePhiz(int n);
    bool OpponentPhiz(int n);
};

}  // namespace game
