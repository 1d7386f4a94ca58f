/*
 * Starts currency bursts through ChangePlayerMoney and ChangePlayerGold, steps the scene a
 * hundredth of a second at a time and checks the flight, the pulse of the counters, the length of
 * the burst and its pooling. A test makes the change, fetches the burst with LatestBurst, then
 * lets Follow sample it every frame or runs a fixed time and reads list_Item itself. The burst has
 * to be fetched while it still flies, because LatestBurst passes over those that have switched
 * themselves off.
 */
#include "game/battle/AddMoneyTween.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/battle/GameManager.h"
#include "game/framework/save/SaveData.h"
#include "tests/game/battle/MenuFrameFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

using battle_test::MenuFrameFixture;
using engine::SceneObject;
using engine::Transform;
using engine::Vector3;
using game::AddMoneyTween;

namespace {
// Runs a burst frame by frame and records what the pictures and the counters did.
class FlyInTest : public MenuFrameFixture
{
protected:
    // Gathered during the run because the end state no longer shows it: list_Item is empty and the
    // text is back at scale 1 once the burst is over.
    struct Watch
    {
        std::set<const SceneObject*> pictures;  // every picture seen in the burst
        std::set<const SceneObject*> arrived;   // pictures seen at their counter's icon
        // Both peaks start at the resting scale, so a counter that is left alone reports exactly
        // 1.
        float moneyTextPeak = 1.0f;
        float goldTextPeak = 1.0f;
        float endedAt = -1.0f;  // seconds until the burst deactivated itself
    };

    // Searches from the last child backwards, so with several active bursts the one latest in
    // child order wins. Null means that none is active.
    AddMoneyTween* LatestBurst() const
    {
        Transform* layer = effectLayer->GetTransform();
        for (int i = layer->GetChildCount() - 1; i >= 0; --i)
            if (auto* burst = layer->GetChild(i)->GetComponent<AddMoneyTween>();
                burst && burst->GetSceneObject()->IsActiveSelf())
                return burst;
        return nullptr;
    }

    // Samples after each frame, so endedAt is the end of the first frame that finds the burst
    // inactive: a frame begun at 1.09 gives 1.10. Choose seconds longer than the burst, or endedAt
    // stays -1.
    Watch Follow(AddMoneyTween* burst, Vector3 iconAt, float seconds)
    {
        Watch watch;
        const engine::Ref<AddMoneyTween> ref(burst);
        const float dt = 1.0f / 100.0f;
        for (float t = 0.0f; t < seconds; t += dt) {
            RunFrames(1, dt);
            for (const auto& item : ref->list_Item)
                if (SceneObject* picture = item.Get()) {
                    watch.pictures.insert(picture);
                    // Counts only if a frame ends with the picture still in list_Item and within
                    // 0.01 units of the icon in world space.
                    if ((picture->GetTransform()->GetPosition() - iconAt).Magnitude() < 0.01f)
                        watch.arrived.insert(picture);
                }
            watch.moneyTextPeak = std::max(watch.moneyTextPeak, frame->text_Money->GetTransform()->GetLocalScale().x);
            watch.goldTextPeak = std::max(watch.goldTextPeak, frame->text_Gold->GetTransform()->GetLocalScale().x);
            if (watch.endedAt < 0.0f && !ref->GetSceneObject()->IsActiveSelf()) watch.endedAt = t + dt;
        }
        return watch;
    }
};
}  // namespace

TEST_F(FlyInTest, AnEmptyBurstShowsNothingAndEndsAfterOnePointOneSeconds)
{
    // With no pictures the length 0 * 0.04 + 0.1 + 0 * 0.06 + 1.0 leaves 1.1 seconds.
    manager->ChangePlayerMoney(10, 0);
    AddMoneyTween* burst = LatestBurst();
    ASSERT_NE(burst, nullptr);
    const Watch watch = Follow(burst, MoneyIconAt, 1.5f);
    EXPECT_TRUE(watch.pictures.empty());
    EXPECT_NEAR(watch.endedAt, 1.1f, 0.02f);
    EXPECT_FLOAT_EQ(watch.moneyTextPeak, 1.0f);
}

TEST_F(FlyInTest, FivePicturesSpreadFlyToTheMoneyIconAndPulseTheMoneyText)
{
    manager->ChangePlayerMoney(100, 5);
    AddMoneyTween* burst = LatestBurst();
    ASSERT_NE(burst, nullptr);
    const Watch watch = Follow(burst, MoneyIconAt, 2.0f);
    EXPECT_EQ(watch.pictures.size(), 5u);
    EXPECT_EQ(watch.arrived.size(), 5u);
    // Five pictures give 0.2 + 0.1 + 0.3 + 1.0 = 1.6 seconds; the tolerance is three frames.
    EXPECT_NEAR(watch.endedAt, 5 * 0.04f + 0.1f + 5 * 0.06f + 1.0f, 0.03f);
    // Frame sampling can miss the crest of the pulse, so the peak only has to lie between 1.05 and
    // 1.1.
    EXPECT_GT(watch.moneyTextPeak, 1.05f);
    EXPECT_LE(watch.moneyTextPeak, 1.1f + 1e-4f);
    EXPECT_FLOAT_EQ(watch.goldTextPeak, 1.0f);
    EXPECT_FLOAT_EQ(frame->text_Money->GetTransform()->GetLocalScale().x, 1.0f);
    for (const SceneObject* picture : watch.pictures)
        EXPECT_FALSE(picture->IsActiveSelf()) << "back in the pool";
    EXPECT_TRUE(burst->list_Item.empty());
}

TEST_F(FlyInTest, PicturesFirstSpreadWithinAHundredUnitsOfTheBurst)
{
    manager->ChangePlayerMoney(100, 5);
    AddMoneyTween* burst = LatestBurst();
    RunFor(0.26f, 1.0f / 100.0f);  // the first two have spread, none has left yet
    ASSERT_GE(burst->list_Item.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        const Vector3 at = burst->list_Item[i]->GetTransform()->GetLocalPosition();
        // The range is half open: -100 may occur, 100 may not.
        EXPECT_GE(at.x, -100.0f);
        EXPECT_LT(at.x, 100.0f);
        EXPECT_GE(at.y, -100.0f);
        EXPECT_LT(at.y, 100.0f);
        EXPECT_EQ(at.z, 0.0f);
        EXPECT_NEAR(at.x, std::round(at.x), 1e-3f) << "whole units";
        EXPECT_NEAR(at.y, std::round(at.y), 1e-3f) << "whole units";
    }
}

TEST_F(FlyInTest, AGoldBurstFliesToTheGoldIconAndNeverTouchesTheMoneyCounter)
{
    manager->ChangePlayerGold(5, 3);
    AddMoneyTween* burst = LatestBurst();
    ASSERT_NE(burst, nullptr);
    // Three pictures need 0.12 + 0.1 + 0.18 + 1.0 = 1.4 seconds, so 1.6 covers the whole flight.
    const Watch watch = Follow(burst, GoldIconAt, 1.6f);
    EXPECT_EQ(watch.arrived.size(), 3u);
    EXPECT_GT(watch.goldTextPeak, 1.05f);
    EXPECT_FLOAT_EQ(watch.moneyTextPeak, 1.0f);
}

TEST_F(FlyInTest, TheNextBurstReusesThePooledBurstAndPictures)
{
    manager->ChangePlayerMoney(100, 4);
    AddMoneyTween* first = LatestBurst();
    // Four pictures take 1.5 seconds, so the burst has ended and gone back to the pool before the
    // second change asks for one.
    const Watch before = Follow(first, MoneyIconAt, 1.6f);
    manager->ChangePlayerMoney(100, 4);
    AddMoneyTween* second = LatestBurst();
    EXPECT_EQ(second, first);
    const Watch after = Follow(second, MoneyIconAt, 1.6f);
    EXPECT_EQ(after.pictures, before.pictures);
    EXPECT_EQ(after.arrived.size(), 4u);
}

TEST_F(FlyInTest, ABurstCutShortByASceneChangeReturnsItsPictures)
{
    manager->ChangePlayerMoney(100, 5);
    AddMoneyTween* burst = LatestBurst();
    RunFor(0.1f, 1.0f / 100.0f);
    // A copy, because deactivating the burst empties list_Item and the pictures must still be
    // reachable afterwards.
    const auto pictures = burst->list_Item;
    ASSERT_FALSE(pictures.empty());
    // No frame runs after this, so the clean-up has to happen within the call itself.
    burst->GetSceneObject()->SetActive(false);
    EXPECT_TRUE(burst->list_Item.empty());
    for (const auto& picture : pictures)
        EXPECT_FALSE(picture->IsActiveSelf());
}
