#pragma once
#include "game/framework/data/EquipData.h"
#include "game/framework/data/FieldName.h"
#include "game/framework/save/SaveArenaEntrant.h"

#include <memory>
#include <string>
#include <vector>

namespace game {

// A running arena tournament, so that a restart of the game goes on with it. Every entrant is kept once; the
// rounds name them by their index in Entrants, as one entrant goes through several rounds.
class SaveArenaTournament
{
public:
    bool IsMatching = false;
    bool IsFinished = false;   // the player is out (a round's battle left without a victory counts as lost)
    int RoundCount = 1;        // the round being played, 1 to 4
    bool RoundInPlay = false;  // that round's battle was entered and is not settled yet
    std::vector<std::shared_ptr<SaveArenaEntrant>> Entrants;
    std::vector<std::vector<int>> Rounds;    // the entrants of rounds 1 to 4 and the finalists, up to four lists
    std::vector<std::vector<bool>> Results;  // rounds 1 to 3: per pair, whether the upper entrant went through
    std::vector<std::shared_ptr<EquipData>> Rewards;
    std::vector<std::string> UsedNames;
    int Opponent = -1;  // the player's next opponent, an index in Entrants
    int Player = -1;    // the player's own record

    template <class Visitor>
    static void VisitFields(Visitor&& visit);
};

template <class Visitor>
void SaveArenaTournament::VisitFields(Visitor&& visit)
{
    visit(FieldName("IsMatching"), &SaveArenaTournament::IsMatching);
    visit(FieldName("IsFinished"), &SaveArenaTournament::IsFinished);
    visit(FieldName("RoundCount"), &SaveArenaTournament::RoundCount);
    visit(FieldName("RoundInPlay"), &SaveArenaTournament::RoundInPlay);
    visit(FieldName("Entrants"), &SaveArenaTournament::Entrants);
    visit(FieldName("Rounds"), &SaveArenaTournament::Rounds);
    visit(FieldName("Results"), &SaveArenaTournament::Results);
    visit(FieldName("Rewards"), &SaveArenaTournament::Rewards);
    visit(FieldName("UsedNames"), &SaveArenaTournament::UsedNames);
    visit(FieldName("Opponent"), &SaveArenaTournament::Opponent);
    visit(FieldName("Player"), &SaveArenaTournament::Player);
}

}  // namespace game
