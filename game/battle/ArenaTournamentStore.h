#pragma once
#include <memory>

namespace game {

class GameManager;
class SaveArenaTournament;

// Carries the arena tournament between GameManager, where the bracket keeps it during the run, and the save, so
// that a restart of the game goes on with it.
class ArenaTournamentStore
{
public:
    // The tournament as the save keeps it; null when none runs. A round whose battle was entered and not won
    // is kept as lost: closing the game in a losing battle does not win it.
    static std::shared_ptr<SaveArenaTournament> Write(const GameManager& game);
    // Puts a saved tournament back; false, with an error line and the manager untouched, when the record does
    // not describe a bracket that can go on (an index out of range, a round out of 1 to 4).
    static bool Read(const SaveArenaTournament& saved, GameManager& game);
};

}  // namespace game
