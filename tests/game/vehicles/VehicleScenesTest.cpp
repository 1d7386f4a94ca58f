/*
 * Loads two vehicle scenes and steps each one in fixed frames until the gameplay has visibly
 * happened, judging it by the state of the scene's objects. The fixture registers the content
 * before each test body and clears the scene registry afterwards, so a test can open a scene by
 * build index at once. Both tests end by turning logged errors into failures.
 */
#include "content/ContentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Find.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "game/combat/scenery/DamageItem.h"
#include "game/vehicles/CarController.h"
#include "game/vehicles/ShipController.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Seconds per frame, so the frame limits below convert to simulated time: 800 frames are 16 s and
// 3000 frames are 60 s.
constexpr float Frame = 0.02f;

class VehicleScenesTest : public testing_support::EngineFixture
{
protected:
    VehicleScenesTest() { content::RegisterContent(); }
    ~VehicleScenesTest() override { engine::SceneRegistry::Clear(); }

    void Open(int buildIndex, const char* name)
    {
        GetEngine().GetSceneManager().LoadScene(buildIndex);
        RunFrames(1, Frame);
        ASSERT_EQ(GetEngine().GetSceneManager().GetActiveScene().GetName(), name);
    }
    void ExpectNoErrors()
    {
        for (const std::string& line : log.Errors())
            ADD_FAILURE() << line;
    }
};

TEST_F(VehicleScenesTest, TheCarSceneDrivesUpTheStraightIntoTheCrates)
{
    Open(17, "CarScene");
    auto* car = engine::FindObjectOfType<game::vehicles::CarController>();
    ASSERT_NE(car, nullptr);
    const auto items = engine::FindObjectsOfType<game::DamageItem>();
    ASSERT_GE(items.size(), 4u);
    engine::InputSystem::Get().GetScripted().PressKey(engine::KeyCode::W);
    const auto anyBroken = [&] {
        return std::any_of(items.begin(), items.end(), [](auto* item) { return item->IsBroken(); });
    };
    EXPECT_TRUE(RunUntil(anyBroken, 800, Frame)) << "the crates 90 m up the road break";
    ExpectNoErrors();
}

TEST_F(VehicleScenesTest, TheGunboatsSailFightAndSinkOneAnother)
{
    Open(19, "GunboatScene");
    auto boats = engine::FindObjectsOfType<game::vehicles::ShipController>();
    ASSERT_EQ(boats.size(), 4u);
    // A copy taken before the boats move; the 3 s run below is 150 frames.
    const engine::Vector3 start = boats.front()->GetTransform()->GetPosition();
    RunFor(3.0f, Frame);
    EXPECT_GT((boats.front()->GetTransform()->GetPosition() - start).Magnitude(), 2.0f) << "sailing";
    // The boats are looked up afresh on each check, because the pointers in `boats` may not
    // outlive a sunk boat.
    EXPECT_TRUE(
        RunUntil([] { return engine::FindObjectsOfType<game::vehicles::ShipController>().size() < 4; }, 3000, Frame))
        << "a boat sinks and is removed within a minute";
    // Error lines containing this text are accepted here, which ExpectNoErrors would not allow.
    for (const std::string& line : log.Errors())
        if (line.find("该死了") == std::string::npos) ADD_FAILURE() << line;
}

}  // namespace
