/*
 * Checks two kinds of singleton: components that are found in the scene or made on first use, and
 * plain objects built once through a hidden constructor. The component tests follow Instance
 * through first use, a scene change, duplicates and destruction. After a scene load or a destroy
 * they let one frame pass before they look again.
 */
#include "game/framework/core/MonoSingleton.h"
#include "game/framework/core/Singleton.h"
#include "engine/core/SceneManager.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

namespace game {
// Stand-ins named like managers: one keeps the base creation step, one declares its own.
class PoolLikeManager : public MonoSingleton<PoolLikeManager>
{};
// The empty Awake replaces the one of the base class, so the step that keeps the object across
// scene loads does not run.
class AudioLikeManager : public MonoSingleton<AudioLikeManager>
{
protected:
    void Awake() override {}
};
}  // namespace game

namespace {
class MonoSingletonTest : public testing_support::EngineFixture
{
protected:
    MonoSingletonTest()
    {
        // The scene builds nothing, so a manager found after loading it was either carried over or
        // made anew.
        engine::SceneRegistry::Register("Next", 7, [](engine::Scene&) {});
    }
    // Scene registrations are shared beyond this fixture, so they are cleared for the tests that
    // follow.
    ~MonoSingletonTest() override { engine::SceneRegistry::Clear(); }
};
}  // namespace

TEST_F(MonoSingletonTest, FirstUseMakesOneObjectNamedAfterTheType)
{
    game::PoolLikeManager* first = game::PoolLikeManager::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetSceneObject()->GetName(), "PoolLikeManager");
    EXPECT_EQ(game::PoolLikeManager::Instance(), first);
    // Counted by type as well, since equal pointers alone would not reveal a spare second object.
    EXPECT_EQ(engine::FindObjectsOfType<game::PoolLikeManager>().size(), 1u);
}

TEST_F(MonoSingletonTest, BaseCreationStepSurvivesSceneLoadsOwnStepDoesNot)
{
    // Held as Ref and not as plain pointers, because a Ref tests false once its object is
    // destroyed and can still be asked after the load.
    engine::Ref<game::PoolLikeManager> pool(game::PoolLikeManager::Instance());
    engine::Ref<game::AudioLikeManager> audio(game::AudioLikeManager::Instance());
    GetEngine().GetSceneManager().LoadScene("Next");
    RunFrames(1);
    EXPECT_TRUE(pool);
    EXPECT_EQ(game::PoolLikeManager::Instance(), pool.Get());
    EXPECT_FALSE(audio);
    game::AudioLikeManager* fresh = game::AudioLikeManager::Instance();
    EXPECT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->GetSceneObject()->GetName(), "AudioLikeManager");
}

TEST_F(MonoSingletonTest, TwoInTheSceneLogOnceAndTheFirstIsUsed)
{
    // Both components exist before Instance is first called, so the search meets two of them.
    // Calling it twice then shows that the error is logged once and not per call.
    auto* a = engine::SceneObject::Create("A")->AddComponent<game::AudioLikeManager>();
    engine::SceneObject::Create("B")->AddComponent<game::AudioLikeManager>();
    EXPECT_EQ(game::AudioLikeManager::Instance(), a);
    EXPECT_EQ(game::AudioLikeManager::Instance(), a);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "AudioLikeManager的实例在当前场景不唯一"), 1);
}

TEST_F(MonoSingletonTest, DestroyedManagerIsMadeAnew)
{
    engine::Destroy(game::PoolLikeManager::Instance()->GetSceneObject());
    RunFrames(1);
    game::PoolLikeManager* fresh = game::PoolLikeManager::Instance();
    ASSERT_NE(fresh, nullptr);
    // The old and new pointers are not compared, since a new object may get the old address. A
    // count of one shows that the destroyed manager is gone.
    EXPECT_EQ(engine::FindObjectsOfType<game::PoolLikeManager>().size(), 1u);
}

namespace game {
// A plain singleton as the Part wants it (hidden parameterless constructor), and two that do not qualify.
class HiddenMade
{
    // The constructor is private, so Singleton needs this friendship to call it.
    friend class Singleton<HiddenMade>;
    HiddenMade() = default;

public:
    int uses = 0;
};
struct PubliclyMade
{
    PubliclyMade() = default;
};
// Its constructor is hidden too, but it takes an int, so there is none without parameters to call.
class ArgumentsOnly
{
    friend class Singleton<ArgumentsOnly>;
    explicit ArgumentsOnly(int) {}
};
}  // namespace game

TEST(Singleton, IsMadeOnceThroughAHiddenParameterlessConstructorOnly)
{
    game::HiddenMade& first = game::Singleton<game::HiddenMade>::Instance();
    // Changed through one reference and read through a new call, which shows that both reach the
    // same object.
    ++first.uses;
    EXPECT_EQ(&game::Singleton<game::HiddenMade>::Instance(), &first);
    EXPECT_EQ(game::Singleton<game::HiddenMade>::Instance().uses, 1);

    for (int attempt = 0; attempt < 2; ++attempt) {  // nothing is stored, so each use fails the same way
        EXPECT_THROW(
            {
                try {
                    game::Singleton<game::PubliclyMade>::Instance();
                } catch (const std::runtime_error& error) {
                    EXPECT_STREQ(error.what(), "PubliclyMade必须含有私有无参构造函数");
                    // Thrown again after the text has been compared, so that the outer
                    // EXPECT_THROW still sees it.
                    throw;
                }
            },
            std::runtime_error);
    }
    EXPECT_THROW(game::Singleton<game::ArgumentsOnly>::Instance(), std::runtime_error);
}
