/*
 * Checks the flight of a tracer: a constant forward speed toward a target combined with a growing
 * fall. The target is set first, UpdateDirection takes the heading from it, and the frames then
 * move the object. A fixed step of 0.01 seconds makes the expected distances exact enough to
 * compare.
 */
#include "game/combat/GravityMove.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "tests/support/EngineFixture.h"

namespace {

class GravityMoveTest : public testing_support::EngineFixture
{};

TEST_F(GravityMoveTest, FliesThreeHundredUnitsASecondWhileSinkingAndResetsWhenDisabled)
{
    auto* tracer = engine::SceneObject::Create("Tracer");
    auto* fly = tracer->AddComponent<game::GravityMove>();
    fly->SetEnabled(false);
    fly->targetPos = {0.0f, 0.0f, 500.0f};
    fly->UpdateDirection();
    fly->SetEnabled(true);
    // A hundred steps make one second, so at 300 units a second the tracer is still 200 short of
    // its target.
    RunFrames(100, 0.01f);

    const engine::Vector3 at = tracer->GetTransform()->GetPosition();
    EXPECT_NEAR(at.z, 300.0f, 0.01f);
    // Integrated per frame: 9.8 × (1 + 2 + ... + 100) × 0.01² ≈ 4.95, half of g t² within a frame's step.
    EXPECT_NEAR(at.y, -4.949f, 0.01f);

    tracer->SetActive(false);  // the pool takes it back
    // Deactivating the object must also switch off the component and clear its state, so a reused
    // tracer does not start with the old fall speed or target.
    EXPECT_FALSE(fly->IsEnabled());
    EXPECT_FLOAT_EQ(fly->velocity, 0.0f);
    EXPECT_FLOAT_EQ(fly->targetPos.z, 0.0f);
}

TEST_F(GravityMoveTest, ATargetAtTheMuzzleOnlySinks)
{
    auto* tracer = engine::SceneObject::Create("Tracer");
    auto* fly = tracer->AddComponent<game::GravityMove>();
    // Target and position coincide, so the direction has zero length. Normalising it carelessly
    // could spoil the position; z must stay 0 while the fall goes on.
    fly->targetPos = tracer->GetTransform()->GetPosition();
    fly->UpdateDirection();
    RunFrames(10, 0.01f);
    EXPECT_FLOAT_EQ(tracer->GetTransform()->GetPosition().z, 0.0f);
    EXPECT_LT(tracer->GetTransform()->GetPosition().y, 0.0f);
}

}  // namespace
