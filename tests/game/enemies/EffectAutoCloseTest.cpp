/*
 * Runs two copies of a 0.1 s effect past their lifetime: the one from the pool has to be switched
 * off and kept for reuse, the one made directly has to be destroyed.
 */
#include "game/enemies/EffectAutoClose.h"

#include "engine/core/Ref.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "game/framework/resources/SceneNodePool.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

namespace {

class EffectAutoCloseTest : public testing_support::EngineFixture
{
protected:
    EffectAutoCloseTest()
    {
        engine::TemplateRegistry::Register("Test/Flash", [](engine::SceneObject& root) {
            root.AddComponent<game::EffectAutoClose>()->lifetime = 0.1f;
        });
        flash = engine::Resources::Load<engine::Template>("Test/Flash");
    }
    std::shared_ptr<engine::Template> flash;
};

TEST_F(EffectAutoCloseTest, PooledCopyGoesBackToThePoolAndIsReusedWhileAnyOtherCopyIsDestroyed)
{
    game::SceneNodePool* pool = game::SceneNodePool::Instance();
    // A Ref tests false once its object is destroyed, so both outcomes can be read after the run.
    const engine::Ref<engine::SceneObject> pooled = pool->CreateObject(flash.get(), {}, {});
    const engine::Ref<engine::SceneObject> loose = engine::Instantiate(*flash);
    RunFor(0.15f);
    ASSERT_TRUE(pooled);
    EXPECT_FALSE(pooled->IsActiveSelf());
    EXPECT_FALSE(loose);

    // The same object comes back and closes a second time, so its lifetime must restart on reuse.
    EXPECT_EQ(pool->CreateObject(flash.get(), {}, {}), pooled.Get());
    RunFor(0.15f);
    EXPECT_FALSE(pooled->IsActiveSelf());
}

}  // namespace
