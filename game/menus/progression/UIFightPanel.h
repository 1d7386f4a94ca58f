#pragma once
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/framework/ui/UIBase.h"
#include "game/menus/progression/FightItem.h"
#include "game/menus/progression/FightRewardItem.h"
#include "game/menus/progression/LineLightCtrl.h"

#include <array>
#include <memory>
#include <vector>

namespace game {

class SportPlayerInfo;

// The arena: a knock-out of eight generated entrants over four rounds for an entry fee, one equipment reward per
// round won, paid out when the player is out, gives up or wins the final. The tournament lives in GameManager, as
// the panel is rebuilt with every menu scene; each first activation settles the round just played.
class UIFightPanel : public UIBase
{
public:
    using Entrants = std::vector<std::shared_ptr<SportPlayerInfo>>;
    static constexpr int Rounds = 4;
    static constexpr int FeePerLevel = 1000;
    static constexpr int TopLevel = 99;

    engine::Ref<engine::Button> btn_Chalange;  // children "MoneyContent", "CancelContent", "GetContent"
    engine::Ref<engine::Text> _chalangeMoney;
    engine::Ref<engine::Text> _matchLevel;
    engine::Ref<engine::SceneObject> _vsParent;    // children "1", "2", "3": the card columns
    engine::Ref<engine::SceneObject> _lineParent;  // children "1", "2", "3": the lines of rounds 1 to 3
    engine::Ref<engine::SceneObject> _gridPool;    // the reward slots, one per round
    // Offers the waiting round again once its match-start panel was called off with the arena still open.
    engine::Ref<engine::Button> btn_NextRound;

    std::array<std::vector<engine::Ref<FightItem>>, 3> _columns;
    std::array<std::vector<engine::Ref<LineLightCtrl>>, 3> _lines;
    std::vector<engine::Ref<FightRewardItem>> _rewardSlots;
    engine::Ref<engine::SceneObject> _moneyContent;
    engine::Ref<engine::SceneObject> _cancelContent;
    engine::Ref<engine::SceneObject> _getContent;
    int _initPlayerIndex = 0;
    engine::Ref<FightItem> _playerFightItem;

    void OnEnter() override;
    void OnExit() override;
    void OnResume() override;

    void ChalangeStart();
    void StartToMatch();
    void FreshCurrentMatchInfo();
    void GetReward();
    // The entrant paired with index i: its neighbour in the pair (0 and 1, 2 and 3, ...).
    static int Partner(int index) { return index % 2 == 0 ? index + 1 : index - 1; }
    // A generated opponent as strong as the player's own build; a round-1 entrant or a fresh round-2 one.
    static std::shared_ptr<SportPlayerInfo> MakeOpponent();

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    enum class Look
    {
        Fee,
        Cancel,
        Collect
    };
    void SetUp();
    void InitSetList();
    void ShowLook(Look look);
    void PlayersInit();
    void GetAllMatchReward();
    void ClearFightInfo();
    // Shows the bracket up to round `round`; with `play` it also settles that round, which the player has played.
    void PlayerIn(int round, bool play);
    void RoundOneSet(bool play);
    void RoundTwoSet(bool play);
    void RoundThreeSet(bool play);
    void RoundFinalSet(bool play);
    // The round to be played next was not played (the game was closed before its battle): it is offered again.
    void OfferRoundAgain();
    // A round of the running tournament waits with no match-start panel up to play it.
    static bool RoundWaitsUnoffered();
    void OfferNextRound();
    void SetRoundTwoInfo(const std::shared_ptr<SportPlayerInfo>& winner);
    // Plays the pairs of `entrants`: the player always goes through, the rest by a coin. Lights the round's lines,
    // records the results and hands each winner on.
    void PlayPairs(const Entrants& entrants, int lineRound, std::vector<bool>& results,
                   const std::function<void(const std::shared_ptr<SportPlayerInfo>&, int winnerIndex)>& onWinner);
    void ShowColumn(int column, const Entrants& entrants, bool grey);
    void ShowLines(int round, const std::vector<bool>& results);
    void GreyPlayerCard();
    void FollowPlayer(int column, const Entrants& entrants);
    static void RefreshStats(SportPlayerInfo& info);
    static int PlayerIndex(const Entrants& entrants);

    engine::Ref<engine::CanvasGroup> canvasGroup;
    bool setUp = false;
    bool listening = false;
    bool settlePending = false;  // the round just played is settled once the panel is on top
};

}  // namespace game
