/*
 * Checks how guns wear in battle and recover with rest, against a clock that moves only when a
 * test advances it. A gun stores its wear and the time its rest is counted from; every full 300
 * seconds takes one point off. Warm rests the two equipped guns and then adds a point to each,
 * while ReflashAllSaveGunsWarm only rests the owned guns.
 */
#include "tests/game/framework/state/StateFixture.h"

#include <gtest/gtest.h>

namespace {

using engine::TimeSpan;

class WearTest : public state_test::StateFixture
{
protected:
    WearTest()
    {
        Save().PlayerData.MainWeapon = 1;
        Save().PlayerData.SubWeapon = 2;
    }

    // Replaces any earlier record under this id, so each case starts afresh. Negative seconds put
    // the time in the future.
    std::shared_ptr<game::SaveGunData> GunRestedFor(int id, int wastage, double secondsAgo)
    {
        auto gun = OwnGun(id, 0, wastage);
        gun->Time = clock.Now() - TimeSpan::FromSeconds(secondsAgo);
        return gun;
    }
};

TEST_F(WearTest, BattleStartRestsFirstThenAddsAPointToBothGuns)
{
    struct Case
    {
        int wastage;
        double secondsAgo;
        int expectedWear;
        double expectedRestCarried;  // seconds between the new Time and now
    };
    // The third case proves the order: four periods take 2 down to 0 and the battle makes it 1,
    // while adding first would end at 0.
    const Case cases[] = {
        {0, 5000.0, 1, 0.0},     // an unworn gun starts counting now
        {5, 1000.0, 3, 100.0},   // 5 - 3 + 1, with 100 s of the next period kept
        {2, 1200.5, 1, 0.5},     // rest cannot take wear below 0
        {50, 100.0, 50, 100.0},  // capped at 50
        {4, -600.0, 5, 0.0},     // a time in the future gives no rest
    };
    for (const Case& c : cases) {
        const auto main = GunRestedFor(1, c.wastage, c.secondsAgo);
        const auto sub = GunRestedFor(2, c.wastage, c.secondsAgo);
        manager->Warm();
        for (const auto& gun : {main, sub}) {
            EXPECT_EQ(gun->Wastage, c.expectedWear) << c.wastage << " after " << c.secondsAgo;
            EXPECT_EQ(gun->Time, clock.Now() - TimeSpan::FromSeconds(c.expectedRestCarried)) << c.wastage;
        }
    }
    EXPECT_TRUE(log.HasInfo("武器磨损"));
}

TEST_F(WearTest, RestTakesWholePeriodsOffEveryWornGun)
{
    const auto barelyRested = GunRestedFor(1, 5, 299.0);
    const auto longRested = GunRestedFor(2, 5, 600.0);
    const auto unworn = GunRestedFor(3, 0, 9000.0);
    const auto fullyRested = GunRestedFor(4, 2, 3000.0);
    // Copied beforehand, because the refresh changes these same records in place.
    const engine::DateTime unwornTime = unworn->Time;
    const engine::DateTime barelyTime = barelyRested->Time;

    manager->ReflashAllSaveGunsWarm();

    EXPECT_EQ(barelyRested->Wastage, 5);
    // Time stays put while no period is complete; moving it would throw away the 299 seconds.
    EXPECT_EQ(barelyRested->Time, barelyTime);
    EXPECT_EQ(longRested->Wastage, 3);
    EXPECT_EQ(longRested->Time, clock.Now());
    EXPECT_EQ(unworn->Wastage, 0);
    EXPECT_EQ(unworn->Time, unwornTime);
    EXPECT_EQ(fullyRested->Wastage, 0);
}

// 450 seconds give one point and leave 150, which the next 150 complete to a second period.
// Restarting the count at the first refresh would leave wear at 4.
TEST_F(WearTest, RestCarriesOverAcrossRefreshes)
{
    const auto gun = GunRestedFor(1, 5, 450.0);
    manager->ReflashAllSaveGunsWarm();
    EXPECT_EQ(gun->Wastage, 4);
    clock.Advance(TimeSpan::FromSeconds(150.0));
    manager->ReflashAllSaveGunsWarm();
    EXPECT_EQ(gun->Wastage, 3);
}

}  // namespace
