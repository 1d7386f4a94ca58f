#pragma once
#include "engine/core/AnimationCurve.h"
#include "engine/core/DateTime.h"
#include "engine/core/Template.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "game/battle/SportPlayerInfo.h"
#include "game/framework/core/MonoSingleton.h"
#include "game/framework/data/EquipData.h"
#include "game/framework/data/GunData.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace engine {
class Transform;
}

namespace game {

class RewardCardItem;
class SaveData;

// The run-long battle state: the mode flags the menus set, the match goal and clock the HUD applies, the match
// roster, the battles played in this run, and the two currency changes with their fly-in bursts. It also turns
// the three tip events of the bus into tip panels.
class GameManager : public MonoSingleton<GameManager>
{
public:
    // The rise of a damage number flying off sideways, in canvas units a frame over its life (0..1): up, then down.
    engine::AnimationCurve ParabolaCure = engine::AnimationCurve::Linear(0.0f, 5.0f, 1.0f, -6.0f);
    SaveData* save = nullptr;  // the run's save, taken at creation
    // The target of the scene change under way: a name, or (when empty) a build index.
    std::string LoadingSceneName;
    int LoadingSceneIndex = 0;
    bool IsStart = false;  // the battle has started (the spawner and every AI body wait for it)
    bool IsWin = false;    // outcome of the last battle
    int StarCount = 0;
    std::shared_ptr<engine::Template> addMoneyTween;  // fly-in burst templates, loaded at creation
    std::shared_ptr<engine::Template> addGoldTween;

    // Mode flags of the menus.
    bool IsRankMatching = false;
    bool IsMatching = false;
    bool IsTaskMode = false;
    bool IsFinished = false;
    int RoundCount = 1;  // stage of the arena bracket, 1 = first
    // A round's battle has been loaded and the bracket has not settled it yet: a battle left without a victory
    // (the game closed in it) counts as lost.
    bool ArenaRoundInPlay = false;

    std::vector<std::string> SportPlayersNameList;  // names given in the current match, to keep them unique
    // Records are shared: the bodies in battle count their kills and deaths into them and the scoreboard reads
    // them back. Team match: the player's team (index 0 the player) and the opponents; arena: its rounds.
    std::vector<std::shared_ptr<SportPlayerInfo>> OneSportPlayerList;
    std::vector<std::shared_ptr<SportPlayerInfo>> TwoSportPlayerList;
    std::vector<std::shared_ptr<SportPlayerInfo>> ThreeSportPlayerList;
    std::vector<std::shared_ptr<SportPlayerInfo>> FinalSportPlayerList;
    std::vector<bool> OneLightList;
    std::vector<bool> TwoLightList;
    std::vector<bool> ThreeLightList;
    std::vector<std::shared_ptr<EquipData>> MatchRewardList;
    std::shared_ptr<SportPlayerInfo> FightPlayerInfo;   // the one-on-one opponent
    std::shared_ptr<SportPlayerInfo> PlayerPlayerInfo;  // the player's record in the arena bracket

    bool IsStageMode = false;
    int SelectSingleModeID = 1;
    int SelectZombieModeID = 1;
    bool IsChickenMode = false;
    bool IsUnlessZombie = false;  // endless zombies keep coming
    bool IsTeachLevel = false;
    int RankAddPoint = 0;                 // rank points won by the last battle
    int PendingBattleMoney = 0;           // the won battle's money until the menu's reward panel takes it
    int ThisTimePlayCount = 0;            // battles started in this run
    float MatchTime = 0.0f;               // fake matchmaking wait, seconds
    engine::Vector3 moneyEffectPosition;  // where the next money burst starts when no control is selected
    engine::Vector3 goldEffectPosition;
    static constexpr int OneOnOneKillGoal = 10;
    static constexpr int OneOnOneMinutes = 10;

    int MatchKillTotalCount = 10;  // kills of one side that end a team match
    int MatchTimer = 10;           // match clock: minutes
    int MatchSeconds = 0;          // and seconds
    float MatchDifficultLevel = 0.02f;
    engine::DateTime pauseTime;

    // Mode starts of the menus.
    void MatchStart();
    void RankMatchStart();
    void ChickenModeStart();
    // Mode, goal and clock of a one-on-one against FightPlayerInfo; both records start the battle at 0 kills.
    void SetUpOneOnOne();
    // Once a run, when the menu first shows (the gun table is loaded by then): a tournament the save kept goes on.
    // Until then every save write keeps the saved tournament as it was read.
    void RestoreTournament();
    // Once a run, before the menu's first look at them: the won battle's money card and rank points that the save
    // kept because the game closed before the menu paid them.
    void RestoreBattleReward();
    // The won battle's money as the card the menu pays on its return.
    void QueueBattleMoney(int money);
    // The reward panel has paid these cards: once the battle's money card is among them, nothing is pending.
    void BattleMoneyPaid(const std::set<std::shared_ptr<RewardCardItem>>& paid);
    void InitGameState();

    // Builds the five-a-side roster of a team match or death match.
    void SetRankMatchPlayersInfos();
    // A generated participant for the battle royale and the tutorial.
    std::shared_ptr<SportPlayerInfo> GetASportPlayerInfo(int UID);
    // The player's own record as the rosters and lobbies show it.
    std::shared_ptr<SportPlayerInfo> MakePlayerRecord(int rankPoint) const;
    // Parts of a generated participant: a name not yet given in this match (or "Player" three times in ten), an
    // owned gun with an icon, and up to `count` distinct skill ids from the first `rows` skill rows.
    std::string GeneratedName();
    std::shared_ptr<GunData> RandomOwnedGunWithIcon() const;
    std::shared_ptr<std::vector<int>> DrawSkillIds(int count, int rows) const;

    // value ≥ 0 credits (with a burst of `count` pieces), value < 0 debits; a debit above the balance is refused
    // with the tips and returns false.
    bool ChangePlayerMoney(int value, int count);
    bool ChangePlayerGold(int value, int count);

    // Listeners of the tip events. ShowNotEnoughTips carries the world position and rectangle size of the element
    // that lacks something, and that element, which the highlight is put under.
    void ShowTips(std::string key);
    void ShowPowerTips(int power);
    void ShowNotEnoughTips(engine::Vector3 position, engine::Vector2 size, engine::Transform* parent);

protected:
    void Awake() override;
    void Update() override;
    void OnApplicationFocus(bool focus) override;
    void OnDestroy() override;

private:
    struct Currency;
    bool ChangeCurrency(const Currency& currency, int value, int count);
    void StartBurst(const Currency& currency, int count);
    void ApplyScreenSettings();

    std::shared_ptr<SportPlayerInfo> MakeTeamMate(int uid, int rankLevel, int rankPoint);
    std::shared_ptr<SportPlayerInfo> MakeOpponent(int uid, int rankLevel);
    bool TakeRival(SportPlayerInfo& info);
    void SetBotStats(SportPlayerInfo& info, int rankLevel, int rankPoint) const;
    void DeveloperUnlockSkills();
    void KeepTournament(SaveData& data) const;
    void KeepBattleReward(SaveData& data) const;

    bool tournamentRestored = false;
    bool battleRewardRestored = false;
    std::shared_ptr<RewardCardItem> battleMoneyCard;
    static inline GameManager* tournamentSaver = nullptr;  // the manager whose tournament the save writes take
};

}  // namespace game
