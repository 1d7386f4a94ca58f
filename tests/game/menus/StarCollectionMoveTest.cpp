/*
 * Flies lit stars from a source row to target slots and checks where they land, what is reported
 * and when the flying flag is released. The fixture builds a small canvas by hand, and each test
 * starts the flight with PlayStarTween and lets time run. The callback fires once per star, with
 * false for a landing and true when the row is destroyed first, so the recorded list shows both
 * the number and the order of outcomes.
 */
#include "content/ui/Layout.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "game/menus/progression/RankStarItem.h"
#include "game/menus/progression/StarCollectionMove.h"
#include "tests/game/menus/MenuFixture.h"

#include <gtest/gtest.h>

namespace {
using engine::SceneObject;

// A row of ten flying stars, a source row of three lit stars and ten target slots 100 units apart.
class StarCollectionMoveTest : public menus_test::MenuFixture
{
protected:
    StarCollectionMoveTest()
    {
        SceneObject* canvas = content::BuildUICanvas();
        SceneObject* flyingRow = content::AddRectChild(*canvas, "Flying", {10.0f, 10.0f});
        for (int i = 0; i < 10; ++i)
            content::AddRectChild(*flyingRow, "Star" + std::to_string(i), {10.0f, 10.0f});
        row = flyingRow->AddComponent<game::StarCollectionMove>();
        source = content::AddRectChild(*canvas, "Source", {10.0f, 10.0f});
        for (int i = 0; i < 3; ++i) {
            SceneObject* star = content::AddRectChild(*source, "Star" + std::to_string(i), {10.0f, 10.0f});
            content::AddImage(*star, "Finished", {10.0f, 10.0f});
            // Init comes before StarShowInit(true), which lights the star; the first test later
            // expects it to be dark.
            star->AddComponent<game::RankStarItem>()->Init();
            star->GetComponent<game::RankStarItem>()->StarShowInit(true);
        }
        slots = content::AddRectChild(*canvas, "Slots", {10.0f, 10.0f});
        // Slot i lies at x = 100 * i, so each slot has its own position and a star in the wrong
        // slot is noticed.
        for (int i = 0; i < 10; ++i)
            content::Place(content::AddRectChild(*slots, "Slot" + std::to_string(i), {10.0f, 10.0f}), {0.0f, 0.0f},
                           {100.0f * float(i), 0.0f});
        RunFrames(1);
    }

    game::StarCollectionMove* row = nullptr;
    SceneObject* source = nullptr;
    SceneObject* slots = nullptr;
    std::vector<bool> calls;
};

TEST_F(StarCollectionMoveTest, EachStarOfTheSourceFliesToTheNextSlotsWrappingAfterTen)
{
    // The experience value picks the first slot: with 8, the three stars land in slots 8, 9 and 0.
    Save().PlayerData.PlayerExp = 8;
    row->PlayStarTween(source->GetTransform(), slots->GetTransform(),
                       [this](bool destroyed) { calls.push_back(destroyed); });
    EXPECT_TRUE(Medium().IsStarFlying);
    RunFor(2.0f);
    EXPECT_EQ(calls, (std::vector<bool>{false, false, false}));
    EXPECT_FALSE(Medium().IsStarFlying);
    for (int k = 0; k < 3; ++k) {
        EXPECT_FALSE(
            source->GetTransform()->GetChild(k)->GetSceneObject()->GetComponent<game::RankStarItem>()->IsLit());
        const int slot = (8 + k) % 10;
        EXPECT_EQ(row->GetTransform()->GetChild(k)->GetPosition(),
                  slots->GetTransform()->GetChild(slot)->GetPosition());
    }
}

TEST_F(StarCollectionMoveTest, ARowDestroyedInFlightReportsTheStarsStillFlyingAndReleasesTheFlag)
{
    row->PlayStarTween(source->GetTransform(), slots->GetTransform(),
                       [this](bool destroyed) { calls.push_back(destroyed); });
    RunFor(0.4f);  // the first star has landed
    engine::Destroy(row->GetSceneObject());
    RunFrames(1);
    // The landed star is not reported again; the two still in the air are reported as destroyed.
    // Without those calls and the cleared flag, a caller waiting on the flight would never be
    // released.
    EXPECT_EQ(calls, (std::vector<bool>{false, true, true}));
    EXPECT_FALSE(Medium().IsStarFlying);
}
}  // namespace
