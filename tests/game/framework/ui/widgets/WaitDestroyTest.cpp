/*
 * Checks that an object is destroyed once its DestroyTime has passed in game time, which stands
 * still while the time scale is 0.
 */
#include "game/framework/ui/widgets/WaitDestroy.h"

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

namespace {

class WaitDestroyTest : public testing_support::EngineFixture
{
protected:
    // Hands the object back as a Ref, which tests false once the object is destroyed, where a
    // plain pointer would dangle.
    engine::Ref<engine::SceneObject> MakeTimed(float seconds)
    {
        engine::SceneObject* object = engine::SceneObject::Create("Effect");
        object->AddComponent<game::WaitDestroy>()->DestroyTime = seconds;
        return object;
    }
};

TEST_F(WaitDestroyTest, DestroysItsObjectAfterDestroyTime)
{
    const auto object = MakeTimed(0.5f);
    RunFor(0.45f, 0.05f);
    EXPECT_TRUE(object);
    RunFor(0.1f, 0.05f);
    EXPECT_FALSE(object);
}

TEST_F(WaitDestroyTest, APausedGameKeepsTheObject)
{
    const auto object = MakeTimed(0.5f);
    RunFrames(1);
    engine::Time::SetTimeScale(0.0f);
    // Two seconds is four times DestroyTime, so a countdown that ignored the time scale would have
    // ended here.
    RunFor(2.0f, 0.05f);
    EXPECT_TRUE(object);
    engine::Time::SetTimeScale(1.0f);
    RunFor(0.6f, 0.05f);
    EXPECT_FALSE(object);
}

}  // namespace
