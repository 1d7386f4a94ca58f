/*
 * Checks the pool that hands out copies of templates and takes them back by deactivating them.
 * CreateObject reuses an inactive copy with the template's name if there is one and otherwise
 * builds a new one. Closing a copy, at once or after a delay, makes it available again. The pool
 * outlives a scene load, but its copies can die with their scene.
 */
#include "game/framework/resources/SceneNodePool.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "game/framework/resources/IReset.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

using engine::Quaternion;
using engine::SceneObject;
using engine::Vector3;
using game::SceneNodePool;

namespace {
// Counts the ResetStatus calls, so a test can see how often the pool reset a copy.
class Resettable : public engine::Behaviour, public game::IReset
{
public:
    int resets = 0;
    void ResetStatus() override { ++resets; }
};

class Pool : public testing_support::EngineFixture
{
protected:
    Pool()
    {
        // The template is registered under its full path, but the pool files its copies under the
        // last part, Blood.
        engine::TemplateRegistry::Register("Prefabs/Effect/Blood",
                                           [](SceneObject& root) { root.AddComponent<Resettable>(); });
        blood = engine::TemplateRegistry::Find("Prefabs/Effect/Blood");
    }
    SceneObject* Make() { return pool->CreateObject(blood, Vector3::Zero(), Quaternion::Identity()); }

    const engine::Template* blood = nullptr;
    SceneNodePool* pool = SceneNodePool::Instance();
};
}  // namespace

TEST_F(Pool, ClosedCopiesAreReusedInCreationOrder)
{
    SceneObject* first = Make();
    SceneObject* second = Make();
    EXPECT_NE(first, second);
    EXPECT_EQ(first->GetName(), "Blood(Clone)");
    // Closed in reverse order, so getting the first one back shows that creation order decides,
    // not closing order.
    pool->CloseSceneNodeImmediately(second);
    pool->CloseSceneNodeImmediately(first);
    // Looking a copy up does not take it: the CreateObject call below still gets the same one.
    EXPECT_EQ(pool->GetObjectByName("Blood"), first);
    SceneObject* third = pool->CreateObject(blood, {1, 2, 3}, Quaternion::Identity());
    EXPECT_EQ(third, first);
    EXPECT_TRUE(third->IsActiveSelf());
    EXPECT_EQ(third->GetTransform()->GetPosition(), Vector3(1, 2, 3));
    EXPECT_EQ(third->GetComponent<Resettable>()->resets, 1);
    EXPECT_EQ(pool->ObjectPools["Blood"].size(), 2u);
}

TEST_F(Pool, NamesWithoutInactiveCopiesGiveNone)
{
    EXPECT_EQ(pool->GetObjectByName("Never"), nullptr);
    Make();
    EXPECT_EQ(pool->GetObjectByName("Blood"), nullptr);
}

TEST_F(Pool, DelayedCloseWaitsAndStillClosesAReusedCopy)
{
    SceneObject* copy = Make();
    pool->CloseSceneNodeDelay(copy, 0.5f);
    SceneObject* other = Make();  // still active: a request in the meantime gets another copy
    EXPECT_NE(other, copy);
    RunFor(0.4f, 0.1f);
    EXPECT_TRUE(copy->IsActiveSelf());

    pool->CloseSceneNodeImmediately(copy);
    EXPECT_EQ(Make(), copy);  // reused while its older delayed close is pending
    // By now 0.6 has passed, more than the 0.5 of the delayed close. Neither the early close nor
    // the reuse cancelled it, so it deactivates the copy for its new user.
    RunFor(0.2f, 0.1f);
    EXPECT_FALSE(copy->IsActiveSelf());
}

TEST_F(Pool, DropDelayStopCoroutineCancelsPendingCloses)
{
    SceneObject* copy = Make();
    pool->CloseSceneNodeDelay(copy, 0.2f);
    pool->DropDelayStopCoroutine();
    RunFor(0.5f, 0.1f);
    EXPECT_TRUE(copy->IsActiveSelf());
}

TEST_F(Pool, CopiesThatDieWithTheirSceneAreSkipped)
{
    engine::SceneRegistry::Register("Other", 3, [](engine::Scene&) {});
    SceneObject* copy = Make();
    // Closed first, so this copy would be the one handed out if it outlived the load.
    pool->CloseSceneNodeImmediately(copy);
    GetEngine().GetSceneManager().LoadScene("Other");
    RunFrames(1);
    EXPECT_EQ(SceneNodePool::Instance(), pool);  // the pool survives the load
    EXPECT_EQ(pool->GetObjectByName("Blood"), nullptr);
    EXPECT_NE(Make(), nullptr);
    // The registry is shared, so the scene added here is removed before the next test.
    engine::SceneRegistry::Clear();
}

TEST_F(Pool, RemoveAllDestroysEveryCopy)
{
    // The Ref turns false once the object is destroyed, where a plain pointer would be left
    // dangling.
    engine::Ref<SceneObject> copy(Make());
    pool->RemoveAll();
    RunFrames(1);
    EXPECT_FALSE(copy);
    EXPECT_TRUE(pool->ObjectPools.empty());
    // Emptying a pool that is already empty is allowed.
    pool->RemoveAll();
    EXPECT_TRUE(pool->ObjectPools.empty());
}

TEST_F(Pool, ParentedRequestKeepsTheParentPoseAsLocalValues)
{
    SceneObject* parent = SceneObject::Create("Holder");
    parent->GetTransform()->SetPosition({5, 0, 0});
    SceneObject* copy = pool->CreateObject(blood, parent->GetTransform());
    EXPECT_EQ(copy->GetTransform()->GetParent(), parent->GetTransform());
    // The holder stands at x = 5 and the copy gets 5 as its local value, so in the world it ends
    // up at x = 10.
    EXPECT_EQ(copy->GetTransform()->GetLocalPosition(), Vector3(5, 0, 0));
}
