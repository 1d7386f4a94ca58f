/*
 * Checks a vector that keeps its first elements inside itself and spills past that, comparing it
 * with a std::vector or with literal values. The inline size is 2 nearly throughout, so a third
 * value takes a list out of its inline room.
 */
#include "engine/core/InlineVector.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

using engine::InlineVector;
using testing::ElementsAre;

namespace {
std::vector<int> Values(const InlineVector<int, 2>& list) { return {list.begin(), list.end()}; }
}  // namespace

TEST(InlineVector, KeepsItsValuesInOrderInsideAndPastItsInlineRoom)
{
    // 2 fills the inline room exactly, 3 is the first count past it, and 17 goes far beyond.
    for (int count : {0, 1, 2, 3, 5, 17}) {
        InlineVector<int, 2> list;
        std::vector<int> expected;
        for (int i = 0; i < count; ++i) {
            list.push_back(i * 10);
            expected.push_back(i * 10);
        }
        EXPECT_EQ(Values(list), expected) << count << " values";
        EXPECT_EQ(list.size(), std::size_t(count));
        EXPECT_EQ(list.empty(), count == 0);
    }
}

TEST(InlineVector, CopiesAreIndependentAndClearedListsFillAgain)
{
    InlineVector<int, 2> spilled;
    for (int i = 0; i < 5; ++i)
        spilled.push_back(i);
    InlineVector<int, 2> copy(spilled);
    copy[0] = 99;
    EXPECT_THAT(Values(spilled), ElementsAre(0, 1, 2, 3, 4));
    EXPECT_THAT(Values(copy), ElementsAre(99, 1, 2, 3, 4));

    InlineVector<int, 2> small;
    small.push_back(7);
    // copy held five values, so assigning a shorter list has to drop the old ones.
    copy = small;
    EXPECT_THAT(Values(copy), ElementsAre(7));
    // Going through a reference assigns the list to itself without a compiler warning.
    const InlineVector<int, 2>& same = spilled;
    spilled = same;
    EXPECT_THAT(Values(spilled), ElementsAre(0, 1, 2, 3, 4));

    spilled.clear();
    EXPECT_TRUE(spilled.empty());
    spilled.push_back(5);
    spilled.pop_back();
    spilled.push_back(6);
    EXPECT_THAT(Values(spilled), ElementsAre(6));

    const InlineVector<int, 8> wider(copy);  // from a list of another inline size
    EXPECT_EQ(wider.size(), 1u);
    EXPECT_EQ(wider.back(), 7);
}
