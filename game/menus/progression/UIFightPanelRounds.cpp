// The arena's bracket: showing the rounds played and deciding the pairs of the round just played.
#include "game/menus/progression/UIFightPanel.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/battle/GameManager.h"
#include "game/battle/SportPlayerInfo.h"
#include "game/framework/save/SaveData.h"

#include <algorithm>
#include <string>

namespace game {

// Gives -1 when no entrant is the player. Null entries are passed over, and the first match
// counts, so the callers rely on at most one player per list.
int UIFightPanel::PlayerIndex(const Entrants& entrants)
{
    const auto found = std::find_if(entrants.begin(), entrants.end(),
                                    [](const auto& entrant) { return entrant && entrant->IsPlayer; });
    return found == entrants.end() ? -1 : static_cast<int>(found - entrants.begin());
}

// The shorter of cards and entrants sets the count, so a list that is not filled yet simply shows
// nothing. Null cards and null entrants are skipped but keep their places: card i stands for
// entrant i.
void UIFightPanel::ShowColumn(int column, const Entrants& entrants, bool grey)
{
    const auto& cards = _columns[static_cast<std::size_t>(column)];
    const std::size_t shown = std::min(cards.size(), entrants.size());
    for (std::size_t i = 0; i < shown; ++i)
        if (FightItem* card = cards[i].Get(); card && entrants[i]) {
            card->Init(*entrants[i]);
            if (grey) card->RoundFinish();
        }
}

// results[k] belongs to pair k and is true when its upper entrant, index 2k, went through.
// PlayPairs recorded it that way, so showing the bracket again lights the same lines without a new
// draw.
void UIFightPanel::ShowLines(int round, const std::vector<bool>& results)
{
    const auto& lines = _lines[static_cast<std::size_t>(round)];
    for (std::size_t k = 0; k < std::min(lines.size(), results.size()); ++k)
        if (LineLightCtrl* line = lines[k].Get()) line->ShowLight(results[k]);
}

// The player's place and card follow the player into a column.
void UIFightPanel::FollowPlayer(int column, const Entrants& entrants)
{
    const int index = PlayerIndex(entrants);
    // A player missing from the list leaves both the index and the card as they were.
    if (index < 0) return;
    _initPlayerIndex = index;
    const auto& cards = _columns[static_cast<std::size_t>(column)];
    // When the column has no card at that place, the index has moved on but the card of the
    // earlier column is kept.
    if (index < static_cast<int>(cards.size())) _playerFightItem = cards[static_cast<std::size_t>(index)];
}

// Greys the card FollowPlayer found last, so a round has to follow the player into its own column
// first.
void UIFightPanel::GreyPlayerCard()
{
    if (FightItem* card = _playerFightItem.Get()) card->RoundFinish();
}

// Results are appended, so results[k] matches pair k only if the list starts empty. An odd entrant
// at the end has no partner and is left out. The callback must not add to `entrants`: the loop
// reads its size on each pass and holds references into it.
void UIFightPanel::PlayPairs(const Entrants& entrants, int lineRound, std::vector<bool>& results,
                             const std::function<void(const std::shared_ptr<SportPlayerInfo>&, int)>& onWinner)
{
    const auto& lines = _lines[static_cast<std::size_t>(lineRound)];
    for (std::size_t k = 0; 2 * k + 1 < entrants.size(); ++k) {
        const auto& upper = entrants[2 * k];
        const auto& lower = entrants[2 * k + 1];
        bool upperWon = false;
        if (upper && upper->IsPlayer)
            upperWon = true;
        else if (lower && lower->IsPlayer)
            upperWon = false;
        else
            upperWon = engine::Random::Value() < 0.5f;
        if (k < lines.size())
            if (LineLightCtrl* line = lines[k].Get()) line->ShowLight(upperWon);
        results.push_back(upperWon);
        // The winner's index within `entrants`: for k = 1 it is 2 when the upper one won and 3
        // when the lower one did.
        const int winner = static_cast<int>(upperWon ? 2 * k : 2 * k + 1);
        onWinner(entrants[static_cast<std::size_t>(winner)], winner);
    }
}

// A call adds two entries, so from an empty list the four winners of round 1 find sizes 0, 2, 4
// and 6 and land on places 0, 3, 4 and 7. Every pair of neighbours then holds one winner and one
// fresh opponent, which is how PlayPairs will match them in round 2.
void UIFightPanel::SetRoundTwoInfo(const std::shared_ptr<SportPlayerInfo>& winner)
{
    Entrants& two = GameManager::Instance()->TwoSportPlayerList;
    engine::Log::Info("第二轮玩家晋级：" + std::to_string(two.size()) + ":" + (winner ? winner->Name : ""));
    // Each winner gets a fresh opponent beside it: winner, new, new, winner, winner, new, new, winner.
    if (two.size() % 4 == 0) {
        two.push_back(winner);
        two.push_back(MakeOpponent());
    } else {
        two.push_back(MakeOpponent());
        two.push_back(winner);
    }
    if (winner && winner->IsPlayer) FollowPlayer(1, two);
}

void UIFightPanel::RoundOneSet(bool play)
{
    GameManager* game = GameManager::Instance();
    ShowColumn(0, game->OneSportPlayerList, false);
    // Comes before the finished check because GreyPlayerCard needs the card found here.
    FollowPlayer(0, game->OneSportPlayerList);
    if (game->IsFinished) {
        GreyPlayerCard();
        return;
    }
    if (!play) return;
    // The whole column turns grey, the player's card included, since whoever goes on gets a new
    // card in the second column.
    for (const engine::Ref<FightItem>& card : _columns[0])
        if (FightItem* item = card.Get()) item->RoundFinish();
    PlayPairs(game->OneSportPlayerList, 0, game->OneLightList,
              [this](const std::shared_ptr<SportPlayerInfo>& winner, int) { SetRoundTwoInfo(winner); });
    ShowColumn(1, game->TwoSportPlayerList, false);
}

void UIFightPanel::RoundTwoSet(bool play)
{
    GameManager* game = GameManager::Instance();
    ShowColumn(0, game->OneSportPlayerList, true);
    ShowColumn(1, game->TwoSportPlayerList, false);
    FollowPlayer(1, game->TwoSportPlayerList);
    ShowLines(0, game->OneLightList);
    if (game->IsFinished) {
        GreyPlayerCard();
        return;
    }
    if (!play) return;
    // Winners keep their place in the second column and no column shows ThreeSportPlayerList, so
    // only the loser of each pair turns grey: a winner at 3 greys card 2.
    PlayPairs(game->TwoSportPlayerList, 1, game->TwoLightList,
              [this, game](const std::shared_ptr<SportPlayerInfo>& winner, int index) {
                  const std::size_t loser = static_cast<std::size_t>(Partner(index));
                  if (loser < _columns[1].size())
                      if (FightItem* card = _columns[1][loser].Get()) card->RoundFinish();
                  game->ThreeSportPlayerList.push_back(winner);
                  // From here the index counts in ThreeSportPlayerList, where pair k puts its
                  // winner at k: a player at 7 in round 2 moves to 3. The card remains the one in
                  // the second column.
                  if (winner && winner->IsPlayer)
                      _initPlayerIndex = static_cast<int>(game->ThreeSportPlayerList.size()) - 1;
              });
}

void UIFightPanel::RoundThreeSet(bool play)
{
    GameManager* game = GameManager::Instance();
    ShowColumn(0, game->OneSportPlayerList, true);
    ShowColumn(1, game->TwoSportPlayerList, true);
    ShowLines(0, game->OneLightList);
    ShowLines(1, game->TwoLightList);
    // A finished tournament needs no GreyPlayerCard here, as the second column with the player's
    // card was greyed as a whole above.
    if (game->IsFinished || !play) return;
    _initPlayerIndex = PlayerIndex(game->ThreeSportPlayerList);
    // Four entrants give two finalists. The third column can be filled only after this call, which
    // is what fills FinalSportPlayerList.
    PlayPairs(
        game->ThreeSportPlayerList, 2, game->ThreeLightList,
        [game](const std::shared_ptr<SportPlayerInfo>& winner, int) { game->FinalSportPlayerList.push_back(winner); });
    ShowColumn(2, game->FinalSportPlayerList, false);
    FollowPlayer(2, game->FinalSportPlayerList);
}

void UIFightPanel::RoundFinalSet(bool play)
{
    GameManager* game = GameManager::Instance();
    ShowColumn(0, game->OneSportPlayerList, true);
    ShowColumn(1, game->TwoSportPlayerList, true);
    ShowColumn(2, game->FinalSportPlayerList, false);
    FollowPlayer(2, game->FinalSportPlayerList);
    ShowLines(0, game->OneLightList);
    ShowLines(1, game->TwoLightList);
    ShowLines(2, game->ThreeLightList);
    if (game->IsFinished) {
        GreyPlayerCard();
        return;
    }
    if (!play) return;
    // Nothing is drawn for the final: once it is played and IsFinished is not set, the player
    // counts as the winner and the other finalist turns grey.
    for (const engine::Ref<FightItem>& card : _columns[2])
        if (FightItem* item = card.Get(); item && !item->_isPlayer) item->RoundFinish();
    SaveData& save = SaveData::Instance();
    // A level of 98 becomes 99, and 99 stays 99.
    save.MatchLevel = std::min(save.MatchLevel + 1, TopLevel);
    engine::Log::Info("YOU WIN!");
}

// Rounds count from 1 and reward slots from 0. Rewards of earlier rounds show at once, while that
// of `round` itself waits until the round is settled with the player still in: round 3 shows slots
// 0 and 1 first, then slot 2.
void UIFightPanel::PlayerIn(int round, bool play)
{
    GameManager* game = GameManager::Instance();
    const auto slot = [this](int k) -> FightRewardItem* {
        return k >= 0 && k < static_cast<int>(_rewardSlots.size()) ? _rewardSlots[static_cast<std::size_t>(k)].Get()
                                                                   : nullptr;
    };
    const auto reward = [game](int k) {
        return k >= 0 && k < static_cast<int>(game->MatchRewardList.size())
                   ? game->MatchRewardList[static_cast<std::size_t>(k)]
                   : nullptr;
    };
    for (int k = 0; k <= round - 2; ++k)
        if (FightRewardItem* item = slot(k); item && reward(k)) item->ShowReward(*reward(k));
    switch (round) {
    case 1:
        RoundOneSet(play);
        break;
    case 2:
        RoundTwoSet(play);
        break;
    case 3:
        RoundThreeSet(play);
        break;
    default:
        RoundFinalSet(play);
        break;
    }
    if (game->IsFinished || !play) return;
    if (FightRewardItem* item = slot(round - 1); item && reward(round - 1)) item->ShowReward(*reward(round - 1));
    // The final has no next opponent, and Headings has no entry for it.
    if (round > 3) return;
    static constexpr const char* Headings[] = {"竞技场第二场对战信息：", "竞技场第三场对战信息：",
                                               "竞技场第四场对战信息："};
    // Read after the switch, because the round settled there has just filled this list.
    const Entrants& next = round == 1   ? game->TwoSportPlayerList
                           : round == 2 ? game->ThreeSportPlayerList
                                        : game->FinalSportPlayerList;
    const int place = PlayerIndex(next);
    engine::Log::Info(std::string(Headings[round - 1]) + std::to_string(next.size()) + " 名玩家, Player所在索引位置：" +
                      std::to_string(place));
    if (place < 0) return;
    const std::size_t partner = static_cast<std::size_t>(Partner(place));
    // A player at 3 meets entrant 2. Without a partner FightPlayerInfo keeps its former value,
    // though PlayerPlayerInfo is still set below.
    if (partner < next.size() && next[partner]) {
        game->FightPlayerInfo = next[partner];
        RefreshStats(*game->FightPlayerInfo);
        engine::Log::Info(game->FightPlayerInfo->Name);
    }
    game->PlayerPlayerInfo = next[static_cast<std::size_t>(place)];
}

}  // namespace game
