/*
 * Checks loading and unloading of asset bundles against three small folders written to disk by the
 * fixture. Tests read the manifest with InitManifest where dependencies matter, then load assets
 * by a path made of bundle and asset name. The background forms are started as routines on a
 * component, and the test runs the engine until the callback has reported.
 */
#include "game/framework/resources/AssetManager.h"
#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <fstream>

using game::AssetManager;

namespace {
// Adds nothing of its own; it gives the background routines a component to run on.
class Loader : public engine::Behaviour
{};

// Bundles A -> B -> C as folders with one text asset each, and the manifest naming the dependencies.
class AssetBundles : public testing_support::EngineFixture
{
protected:
    AssetBundles()
    {
        // Read before the root is changed, so that the destructor can put it back.
        previousRoot = engine::Resources::GetAssetsRoot();
        const auto folder = DataDir() / "StreamingAssets" / "ANDROID";
        for (const char* name : {"A", "B", "C"}) {
            std::filesystem::create_directories(folder / name);
            // Each text names its folder, so a test can tell which bundle an asset came from. The
            // temporary stream closes at the end of the statement, so the file is complete before
            // anything loads it.
            std::ofstream(folder / name / "hello.txt") << "from " << name;
        }
        std::ofstream(folder / "ANDROID.json") << R"({"bundles": {"A": ["B"], "B": ["C"], "C": []}})";
        engine::Resources::SetAssetsRoot(DataDir());
        // AssetManager keeps its bundles and manifest in static members. Without clearing both, a
        // test would start with what an earlier one had loaded.
        AssetManager::UnloadAllAssetBundle(true);
        AssetManager::manifests.reset();
    }
    ~AssetBundles() override
    {
        AssetManager::UnloadAllAssetBundle(true);
        AssetManager::manifests.reset();
        engine::Resources::SetAssetsRoot(previousRoot);
    }
    std::filesystem::path previousRoot;
};
}  // namespace

TEST_F(AssetBundles, AssetOfABundleLoadsItWithItsDependencies)
{
    AssetManager::InitManifest();
    auto hello = AssetManager::LoadAssetFromAssetBundle<engine::TextAsset>("A/hello");
    ASSERT_TRUE(hello);
    EXPECT_EQ(hello->GetText(), "from A");
    // A needs B and B needs C, so three entries show that dependencies are followed over more than
    // one step.
    EXPECT_EQ(AssetManager::assetBundleDic.size(), 3u);
    EXPECT_FALSE(AssetManager::LoadAssetFromAssetBundle<engine::TextAsset>("A/missing"));
    EXPECT_TRUE(log.HasInfo("该资源不存在 : missing"));
    auto all = AssetManager::LoadAllAssetsFromAssetBundle<engine::TextAsset>("C");
    ASSERT_TRUE(all);
    EXPECT_EQ(all->size(), 1u);
}

TEST_F(AssetBundles, LoadingAgainOnlyLogsWithEachFormsOwnText)
{
    AssetManager::InitManifest();
    AssetManager::LoadAssetBundle("C");
    AssetManager::LoadAssetBundle("C");
    AssetManager::LoadAssetBundleAndDependencies("C");
    EXPECT_TRUE(log.HasInfo("该AssetBundle已被加载 : C"));
    // Three calls give two lines: the first loads the bundle, and the plain repeat and the form
    // with dependencies each log one line containing this text.
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "该AssetBundle已被加载"), 2);
    AssetManager::UnloadAssetBundle("C", false);
    EXPECT_TRUE(AssetManager::assetBundleDic.empty());
}

TEST_F(AssetBundles, BackgroundLoadsFollowDependenciesAndCallBack)
{
    AssetManager::InitManifest();
    auto* loader = engine::SceneObject::Create("Loader")->AddComponent<Loader>();
    std::string text;
    // A null asset sets the text to "none", which also ends the wait below, so a failed load shows
    // up as a wrong text. The callback writes to a local variable, which has to outlive the
    // routine.
    loader->StartRoutine(AssetManager::LoadAssetFromAssetBundleAsync<engine::TextAsset>(
        "A/hello", [&](std::shared_ptr<engine::TextAsset> asset) { text = asset ? asset->GetText() : "none"; }));
    // Starting the routine does not yet deliver the asset; the callback comes while the engine
    // runs.
    EXPECT_TRUE(text.empty());
    RunUntil([&] { return !text.empty(); }, 20);
    EXPECT_EQ(text, "from A");
    EXPECT_EQ(AssetManager::assetBundleDic.size(), 3u);
}

TEST_F(AssetBundles, BackgroundLoadsCallBackOnceStartedAndLogOnlyTheirOwnLines)
{
    AssetManager::InitManifest();
    auto* loader = engine::SceneObject::Create("Loader")->AddComponent<Loader>();
    int called = 0;
    std::size_t count = 0;
    loader->StartRoutine(AssetManager::LoadAllAssetsFromAssetBundleAsync<engine::TextAsset>(
        "C", [&](std::vector<std::shared_ptr<engine::TextAsset>> assets) {
            ++called;
            count = assets.size();
        }));
    RunUntil([&] { return called > 0; }, 20);
    EXPECT_EQ(called, 1);
    EXPECT_EQ(count, 1u);
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "该AssetBundle已被加载"), 0);

    // The bundle goes while the asset request waits: the request still completes and calls back.
    std::string text;
    loader->StartRoutine(AssetManager::LoadAssetFromAssetBundleAsync<engine::TextAsset>(
        "C/hello", [&](std::shared_ptr<engine::TextAsset> asset) { text = asset ? asset->GetText() : "none"; }));
    // Called right after the start, before the engine has run again, so the request is still open.
    AssetManager::UnloadAssetBundle("C", false);
    RunUntil([&] { return !text.empty(); }, 20);
    EXPECT_EQ(text, "from C");
}

TEST_F(AssetBundles, UnloadingWithAssetsDropsOnlyThatBundlesAssetsFromTheStore)
{
    std::filesystem::create_directories(DataDir() / "Other");
    std::ofstream(DataDir() / "Other" / "note.txt") << "not in a bundle";
    std::weak_ptr<engine::TextAsset> other = engine::Resources::Load<engine::TextAsset>("Other/note");
    ASSERT_FALSE(other.expired());  // cached, held by nobody else

    AssetManager::LoadAssetBundle("B");
    AssetManager::LoadAssetBundle("C");
    // The pointer to B's asset is weak, so the store alone keeps that asset alive and it would
    // expire if unloading C dropped it too. C's asset is held by a shared pointer, so its address
    // cannot be reused by the reload that is compared with it at the end.
    const std::weak_ptr<engine::TextAsset> fromB = AssetManager::LoadAssetFromAssetBundle<engine::TextAsset>("B/hello");
    const auto fromC = AssetManager::LoadAssetFromAssetBundle<engine::TextAsset>("C/hello");
    AssetManager::UnloadAssetBundle("C", true);
    EXPECT_FALSE(other.expired());
    EXPECT_FALSE(fromB.expired());
    // C's asset left the store: a new load reads it again.
    AssetManager::LoadAssetBundle("C");
    EXPECT_NE(AssetManager::LoadAssetFromAssetBundle<engine::TextAsset>("C/hello"), fromC);
}
