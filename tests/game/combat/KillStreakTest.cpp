/*
 * Checks how a kill streak is announced, on screen and by sound. The banner tests write the streak
 * and the game mode into shared state, report a kill to the death flow and then inspect which
 * children of the effect prefab are active. The sound test needs no scene, because KillSound works
 * from its two arguments alone.
 */
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "game/combat/PlayerDeathFlow.h"
#include "game/framework/data/GameEnum.h"
#include "game/framework/save/SaveData.h"
#include "tests/game/combat/CombatFixture.h"

#include <string>

namespace combat_test {
namespace {

using game::GameEnum;

class KillBannerTest : public CombatFixture
{
protected:
    KillBannerTest()
    {
        effect = engine::Instantiate("Prefabs/UI/Effect/HeadShot 1", nullptr);
        // The flow shows its banners on this instance, so the tests must look at the same one.
        flow->_headShot1Effect = effect;
        game::SaveData::Instance().GameEnum = int(GameEnum::DEATH_MODE);
    }

    engine::SceneObject* Banner(int band) const
    {
        // Bands 0, 1 and 2 are the children named with 4, 5 and 6.
        return effect->GetTransform()->Find("ui (" + std::to_string(4 + band) + ")")->GetSceneObject();
    }
    int PipsShown(int band) const
    {
        int shown = 0;
        // Child 0 is not a pip; the six pips are children 1 to 6.
        for (int k = 1; k <= 6; ++k)
            shown += Banner(band)->GetTransform()->GetChild(k)->GetSceneObject()->IsActiveSelf() ? 1 : 0;
        return shown;
    }
    void Kill(int streak, bool head = false)
    {
        // The streak has to be in place before the shot is reported, since the call itself passes
        // only names.
        battle.streak = streak;
        if (head)
            flow->HeadShot("Player", "Bot");
        else
            flow->NormalShot("Player", "Bot");
        RunFrames(1);
    }

    engine::SceneObject* effect = nullptr;
};

TEST_F(KillBannerTest, TheStreakPicksTheBannerOfItsBandWithAsManyPips)
{
    // Each band spans six kills and the last has no upper end. The pips count within the band: 7
    // gives 7 - 6 = 1, and 13 gives 13 - 12 = 1. A streak of 25 would give 13 and is held at 6.
    const struct
    {
        int streak, band, pips;
    } cases[] = {{1, 0, 1}, {6, 0, 6}, {7, 1, 1}, {12, 1, 6}, {13, 2, 1}, {25, 2, 6}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.streak);
        Kill(c.streak);
        EXPECT_TRUE(Banner(c.band)->IsActiveSelf());
        EXPECT_EQ(PipsShown(c.band), c.pips);
        if (c.pips < 6) {
            for (int other = 0; other < 3; ++other) {
                if (other != c.band) {
                    EXPECT_FALSE(Banner(other)->IsActiveSelf());
                }
            }
        }
        RunFor(0.4f);
        EXPECT_NEAR(Banner(c.band)->GetTransform()->GetLocalScale().x, 0.7f, 0.01f);
        // With the 0.4 s before it this makes 1.8 s, past the 1.6 s of stay and fade, so the next
        // case starts with this banner hidden.
        RunFor(1.4f);  // stays 0.8 s, fades in 0.8 s
        EXPECT_FALSE(Banner(c.band)->IsActiveSelf());
    }
}

// A banner without pictures reads as a bare bar with squares under the top bar.
TEST_F(KillBannerTest, EveryBannerPartCarriesASprite)
{
    for (int band = 0; band < 3; ++band)
        for (auto* image : Banner(band)->GetComponentsInChildren<engine::Image>(true)) {
            EXPECT_NE(image->sprite, nullptr) << band << " " << image->GetSceneObject()->GetName();
        }
}

TEST_F(KillBannerTest, OnlyTheModesWithReviveAnnounceKills)
{
    // The silent modes run first, because a banner still up from an announcing mode would spoil
    // their checks.
    for (const GameEnum mode : {GameEnum::ZOMBIE_MODE, GameEnum::SURVIVAL_MODE, GameEnum::SPDEFENCE_MODE,
                                GameEnum::SINGLE_MODE, GameEnum::CHICKEN_MODE}) {
        game::SaveData::Instance().GameEnum = int(mode);
        Kill(3, true);
        EXPECT_FALSE(Banner(0)->IsActiveSelf()) << int(mode);
    }
    game::SaveData::Instance().GameEnum = int(GameEnum::MATCH_MODE);
    Kill(3, true);
    EXPECT_TRUE(Banner(0)->IsActiveSelf());
    EXPECT_TRUE(log.HasInfo("击杀3"));
}

TEST(KillStreakTest, AnnouncerSoundsByStreak)
{
    using game::AudioType;
    // The head flag matters only for streaks 1 and 2. From 3 on the streak alone decides, and 10
    // and 25 share the same sound.
    const struct
    {
        int streak;
        bool head;
        AudioType sound;
    } cases[] = {{1, true, AudioType::headShot},     {2, false, AudioType::normalShot},
                 {3, true, AudioType::killingSpree}, {3, false, AudioType::killingSpree},
                 {6, false, AudioType::dominating},  {9, true, AudioType::unstoppable},
                 {10, false, AudioType::rampage},    {25, true, AudioType::rampage}};
    for (const auto& c : cases)
        EXPECT_EQ(game::PlayerDeathFlow::KillSound(c.streak, c.head), c.sound) << c.streak;
}

}  // namespace
}  // namespace combat_test
