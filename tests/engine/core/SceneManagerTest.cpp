/*
 * Checks that scenes are swapped at the end of a frame and that the objects in them are torn down
 * in order. The fixture registers two small scenes, each creating one object whose name shows that
 * its scene was built. Tests request a load, run frames, then look for those objects or read the
 * journal that spy behaviours fill with their lifecycle calls. Both immediate requests and
 * asynchronous operations are covered.
 */
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/Journal.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using engine::Ref;
using engine::SceneObject;
using engine::SceneRegistry;

namespace {
class Scenes : public testing_support::EngineFixture
{
protected:
    // The registry is global, so scenes left from elsewhere are cleared before these two go in.
    Scenes()
    {
        SceneRegistry::Clear();
        SceneRegistry::Register("Start", 0, [](engine::Scene&) { SceneObject::Create("Loader"); });
        SceneRegistry::Register("界面", 1, [](engine::Scene&) { SceneObject::Create("Menu"); });
    }
    // Some loaders registered by tests refer to locals of the test body, so they mustn't stay
    // registered.
    ~Scenes() override { SceneRegistry::Clear(); }
    engine::SceneManager& Manager() { return GetEngine().GetSceneManager(); }
};
}  // namespace

TEST_F(Scenes, LoadReplacesTheSceneAtTheFrameEndKeepingMarkedObjects)
{
    Manager().LoadScene("Start");
    RunFrames(1);
    EXPECT_EQ(Manager().GetActiveScene().GetName(), "Start");
    // These references turn false once their object is destroyed, which makes the swap visible.
    Ref<SceneObject> loader(SceneObject::Find("Loader"));
    Ref<SceneObject> keeper(SceneObject::Create("Managers"));
    engine::DontDestroyOnLoad(keeper.Get());

    // Selects the scene by its build index, not its name.
    Manager().LoadScene(1);
    EXPECT_TRUE(loader);  // nothing happens until the frame ends
    RunFrames(1);
    EXPECT_FALSE(loader);
    EXPECT_TRUE(keeper);
    EXPECT_NE(SceneObject::Find("Menu"), nullptr);
    EXPECT_EQ(Manager().GetActiveScene().GetName(), "界面");
    EXPECT_EQ(Manager().GetActiveScene().GetBuildIndex(), 1);
}

TEST_F(Scenes, AsyncLoadHoldsAtNinetyPercentUntilActivationIsAllowed)
{
    auto operation = Manager().LoadSceneAsync("界面");
    // Set before any frame runs, or the scene could become active in the first one.
    operation->allowSceneActivation = false;
    EXPECT_FLOAT_EQ(operation->GetProgress(), 0.0f);
    // However many frames pass, the operation holds at 0.9 and the scene's objects aren't created.
    RunFrames(5);
    EXPECT_FLOAT_EQ(operation->GetProgress(), 0.9f);
    EXPECT_FALSE(operation->IsDone());
    EXPECT_EQ(SceneObject::Find("Menu"), nullptr);
    bool completed = false;
    operation->completed = [&](engine::AsyncOperation&) { completed = true; };
    // Allowing activation doesn't act at once: the next frame builds the scene, marks the
    // operation done and calls the callback.
    operation->allowSceneActivation = true;
    RunFrames(1);
    EXPECT_TRUE(operation->IsDone());
    EXPECT_TRUE(completed);
    EXPECT_FLOAT_EQ(operation->GetProgress(), 1.0f);
    EXPECT_NE(SceneObject::Find("Menu"), nullptr);
}

TEST_F(Scenes, UnknownSceneIsAnErrorAndNothingChanges)
{
    Manager().LoadScene("Nowhere");
    // The frame gives a wrongly queued load the chance to happen; the initial scene must still be
    // active after it.
    RunFrames(1);
    EXPECT_TRUE(log.HasError("'Nowhere' couldn't be loaded"));
    EXPECT_EQ(Manager().GetActiveScene().GetName(), "Untitled");
}

TEST_F(Scenes, UnloadRunsOnDestroyOfTheOldSceneObjects)
{
    testing_support::Journal journal;
    SceneRegistry::Register("Battle", 2, [&journal](engine::Scene&) {
        auto* spy = SceneObject::Create("Controller")->AddComponent<testing_support::SpyBehaviour>();
        spy->journal = &journal;
    });
    Manager().LoadScene("Battle");
    // The first frame ends by building the scene, and the second lets the spy reach Start.
    RunFrames(2);
    Manager().LoadScene("Start");
    RunFrames(1);
    EXPECT_THAT(journal.entries,
                testing::ElementsAre("spy.Awake", "spy.OnEnable", "spy.Start", "spy.OnDisable", "spy.OnDestroy"));
}

namespace {
// Adds a spy to its object in its first LateUpdate: after this frame's Starts ran, before the frame ends.
class LateSpawner : public engine::Behaviour
{
public:
    void LateUpdate() override
    {
        // LateUpdate runs every frame, and a second spy would add extra journal entries.
        if (spawned) return;
        spawned = true;
        // The label has to be set before the component is added, because Awake is already recorded
        // under it.
        testing_support::Journal::active->nextLabel = "late";
        GetSceneObject()->AddComponent<testing_support::SpyBehaviour>();
    }
    bool spawned = false;
};
}  // namespace

TEST_F(Scenes, AComponentUnloadedBeforeItsFirstFrameNeverStarts)
{
    testing_support::Journal journal;
    SceneRegistry::Register("Battle", 2,
                            [](engine::Scene&) { SceneObject::Create("Spawner")->AddComponent<LateSpawner>(); });
    Manager().LoadScene("Battle");
    RunFrames(1);
    // The spawner first updates in the coming frame. The spy is added after that frame's Starts,
    // and the scene is unloaded at its end.
    Manager().LoadScene("Start");  // activated at the end of the frame in which the spy is added
    RunFrames(3);
    // The spy was awake and enabled, so it gets the matching OnDisable and OnDestroy, but no Start
    // in between.
    EXPECT_THAT(journal.entries,
                testing::ElementsAre("late.Awake", "late.OnEnable", "late.OnDisable", "late.OnDestroy"));
    EXPECT_NE(SceneObject::Find("Loader"), nullptr);
}
