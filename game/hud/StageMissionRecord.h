#pragma once

namespace game {

// What a won zombie-stage mission leaves in the save: its best star count and, when it was the furthest mission
// reached, the next mission unlocked.
class StageMissionRecord
{
public:
    static constexpr int MissionsPerStage = 10;
    static constexpr int LastStage = 100;

    // 3 stars at 70 % of the health or more, 2 at 30 % or more, else 1.
    static int Stars(float hp, float health);
    static void RecordWin(int stage, int mission, int stars);
};

}  // namespace game
