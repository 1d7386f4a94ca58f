/*
 * Checks which row GetBestIndex picks when scores tie within a side or across the two sides. Each
 * case fills GameManager's two lists first, and the panel then takes the scores from there.
 */
#include "engine/core/SceneObject.h"
#include "game/battle/GameManager.h"
#include "game/battle/SportPlayerInfo.h"
#include "game/hud/UIMutilInfoPanel.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

std::vector<std::shared_ptr<game::SportPlayerInfo>> Side(std::vector<int> scores)
{
    std::vector<std::shared_ptr<game::SportPlayerInfo>> side;
    for (int score : scores) {
        side.push_back(std::make_shared<game::SportPlayerInfo>());
        side.back()->Score = score;
    }
    return side;
}

struct BestCase
{
    std::vector<int> blue, red;
    int best;
};

class BestPlayer : public testing_support::EngineFixture, public testing::WithParamInterface<BestCase>
{};

TEST_P(BestPlayer, TheEarlierRowAndTheBlueSideWinTies)
{
    game::GameManager* game = game::GameManager::Instance();
    game->OneSportPlayerList = Side(GetParam().blue);
    game->TwoSportPlayerList = Side(GetParam().red);
    auto* board = engine::SceneObject::Create("Board")->AddComponent<game::UIMutilInfoPanel>();
    EXPECT_EQ(board->GetBestIndex(), GetParam().best);
}

// Red rows are numbered from 10, so a 7 in red's second place gives 10 + 1 = 11. In the last case
// the 9 belongs to a sixth blue player and is passed over, which leaves the zeros tied and row 0
// the answer.
INSTANTIATE_TEST_SUITE_P(Rosters, BestPlayer,
                         testing::Values(BestCase{{4, 6, 6, 2, 0}, {5, 6, 1, 0, 0}, 1},
                                         BestCase{{4, 6, 6, 2, 0}, {5, 7, 1, 0, 0}, 11},
                                         BestCase{{9, 1, 1, 1, 1}, {1, 1, 1, 1, 8}, 0},
                                         BestCase{{0, 0, 0, 0, 0, 9}, {0, 0, 0, 0, 0}, 0}));

}  // namespace
