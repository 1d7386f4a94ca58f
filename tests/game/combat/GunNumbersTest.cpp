#include "game/combat/GunNumbers.h"

#include <gtest/gtest.h>

namespace {

struct Case
{
    const char* name;
    float shotRate, firepower, criticalStrike, accuracy, recoil;
    game::WeaponType type;
    float damage, headShotRatio, yRecoil, xRecoil, reaction;
};

TEST(GunNumbersTest, DamageHeadShotRecoilAndReactionFromTheFinalStats)
{
    const Case cases[] = {
        // A bullet carries one interval's worth of firepower, whole points only; a shotgun pellet a fifth of it.
        {"rifle", 0.1f, 250.9f, 0.0f, 0.0f, 0.3f, game::WeaponType::SMG, 25.0f, 3.0f, 0.3f, 0.15f, 0.02f},
        {"shotgun", 0.1f, 250.9f, 0.0f, 0.0f, 0.3f, game::WeaponType::SHOTGUN, 5.0f, 3.0f, 0.3f, 0.15f, 0.02f},
        {"critical 50", 0.2f, 100.0f, 50.0f, 50.0f, 0.4f, game::WeaponType::PISTOL, 20.0f, 4.5f, 0.2f, 0.075f, 0.02f},
        {"critical 100", 0.5f, 100.0f, 100.0f, 0.0f, 1.0f, game::WeaponType::SR, 50.0f, 6.0f, 1.0f, 0.15f, 0.1f},
        // Accuracy 100 leaves the smallest recoil; past 100 the lower bound still holds.
        {"accuracy 100", 0.1f, 300.0f, 0.0f, 100.0f, 0.5f, game::WeaponType::SMG, 30.0f, 3.0f, 0.01f, 0.01f, 0.0f},
        {"accuracy 120", 0.1f, 300.0f, 0.0f, 120.0f, 0.5f, game::WeaponType::SMG, 30.0f, 3.0f, 0.01f, 0.01f, -0.004f},
        // A recoil stat below the lower bound gives the lower bound.
        {"tiny recoil", 0.1f, 300.0f, 0.0f, 0.0f, 0.005f, game::WeaponType::SMG, 30.0f, 3.0f, 0.01f, 0.15f, 0.02f},
        // The table's Rifle1 in single precision: 0.1067 × 282 = 30.0894.
        {"Rifle1", 0.1067f, 282.0f, 16.8f, 32.4f, 0.63f, game::WeaponType::SMG, 30.0f, 3.504f, 0.42588f, 0.1014f,
         0.0144258f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game::GunPropValue v;
        v.shotRate = c.shotRate;
        v.firepower = c.firepower;
        v.criticalStrike = c.criticalStrike;
        v.accuracy = c.accuracy;
        v.recoil = c.recoil;
        v.ammunition = 30;
        const auto n = game::GunNumbers::From(v, c.type);
        EXPECT_FLOAT_EQ(n.bulletDamage, c.damage);
        EXPECT_NEAR(n.headShotRatio, c.headShotRatio, 1e-5f);
        EXPECT_NEAR(n.yRecoil, c.yRecoil, 1e-5f);
        EXPECT_NEAR(n.xRecoil, c.xRecoil, 1e-5f);
        EXPECT_NEAR(n.gunAccuracy, c.reaction, 1e-6f);
        EXPECT_FLOAT_EQ(n.fireRate, 1.0f / c.shotRate);
        EXPECT_EQ(n.magazine, 30);
    }
}

}  // namespace
