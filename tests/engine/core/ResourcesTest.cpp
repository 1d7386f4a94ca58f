#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {
class ResourcesTest : public testing_support::EngineFixture
{
protected:
    ResourcesTest()
    {
        previousRoot = engine::Resources::GetAssetsRoot();
        std::filesystem::create_directories(DataDir() / "Datas");
        std::ofstream(DataDir() / "Datas" / "Sample.csv") << "ID,Name\n1,AK47\n";
        engine::Resources::SetAssetsRoot(DataDir());
    }
    ~ResourcesTest() override
    {
        engine::Resources::UnloadUnusedAssets();
        engine::Resources::SetAssetsRoot(previousRoot);
    }
    std::filesystem::path previousRoot;
};
}  // namespace

TEST_F(ResourcesTest, TextAssetsLoadByPathWithoutExtensionAndAreShared)
{
    auto table = engine::Resources::Load<engine::TextAsset>("Datas/Sample");
    ASSERT_TRUE(table);
    EXPECT_EQ(table->GetName(), "Sample");
    EXPECT_EQ(table->GetText(), "ID,Name\n1,AK47\n");
    EXPECT_EQ(engine::Resources::Load<engine::TextAsset>("Datas/Sample"), table);
    EXPECT_FALSE(engine::Resources::Load<engine::TextAsset>("Datas/Missing"));
}

TEST_F(ResourcesTest, UnusedAssetsAreDroppedAndReadAgain)
{
    std::weak_ptr<engine::TextAsset> first = engine::Resources::Load<engine::TextAsset>("Datas/Sample");
    engine::Resources::UnloadUnusedAssets();
    EXPECT_TRUE(first.expired());
    std::ofstream(DataDir() / "Datas" / "Sample.csv") << "ID,Name\n2,M4\n";
    EXPECT_EQ(engine::Resources::Load<engine::TextAsset>("Datas/Sample")->GetText(), "ID,Name\n2,M4\n");
}

TEST_F(ResourcesTest, TemplatesComeFromTheRegistry)
{
    engine::TemplateRegistry::Register("Prefabs/Sound/EffectClip", [](engine::SceneObject&) {});
    auto clip = engine::Resources::Load<engine::Template>("Prefabs/Sound/EffectClip");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->GetName(), "EffectClip");
    EXPECT_FALSE(engine::Resources::Load<engine::Template>("Prefabs/Sound/Nothing"));
}
