#pragma once

namespace game {

// The analytics event "stage_end" that closes every battle, whether it ended or the player quit it.
class StageEndReport
{
public:
    enum class Outcome
    {
        Defeat,
        Victory,
        Quit
    };

    static void Send(Outcome outcome);
    // The stage number the event names: the player's rank progress in points.
    static int StageId();
};

}  // namespace game
