/*
 * Checks that HalveChickenBag cuts the saved bag down to its first half in place, and leaves an
 * absent bag absent.
 */
#include "game/framework/save/SaveData.h"
#include "game/hud/UIQuitTipsPanel.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

struct BagCase
{
    std::optional<int> cards;  // none: the save holds no bag at all
    std::optional<int> kept;
};

class QuitBag : public testing_support::EngineFixture, public testing::WithParamInterface<BagCase>
{};

TEST_P(QuitBag, QuittingTheBattleRoyaleKeepsTheBagsFirstHalf)
{
    auto& bag = game::SaveData::Instance().CollectEquipList;
    bag.reset();
    if (GetParam().cards) {
        bag.emplace();
        for (int i = 0; i < *GetParam().cards; ++i) {
            bag->push_back(std::make_shared<game::RewardCardItem>());
            // Count doubles as a position mark, so the last loop can tell that the front cards
            // were kept, in order.
            bag->back()->Count = i;
        }
    }
    game::UIQuitTipsPanel::HalveChickenBag();
    ASSERT_EQ(bag.has_value(), GetParam().kept.has_value());
    if (!bag) return;
    ASSERT_EQ(int(bag->size()), *GetParam().kept);
    for (int i = 0; i < int(bag->size()); ++i)
        EXPECT_EQ((*bag)[std::size_t(i)]->Count, i);
}

// Half is rounded down: 5 cards keep 2 and 1 keeps 0. A bag emptied this way still exists, unlike
// in the nullopt case.
INSTANTIATE_TEST_SUITE_P(Bags, QuitBag,
                         testing::Values(BagCase{5, 2}, BagCase{1, 0}, BagCase{0, 0},
                                         BagCase{std::nullopt, std::nullopt}));

}  // namespace
