/*
 * Checks loading of text assets from disk and of object templates from the registry, both through
 * Resources::Load. The fixture points the assets root at its own data directory holding one small
 * table and puts the former root back afterwards. The tests then cover sharing, unloading and
 * rereading, and templates that are registered singly or made on demand by a family.
 */
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

namespace {
class ResourcesTest : public testing_support::EngineFixture
{
protected:
    // The assets root is global, so the old value is kept for the destructor.
    ResourcesTest()
    {
        previousRoot = engine::Resources::GetAssetsRoot();
        std::filesystem::create_directories(DataDir() / "Datas");
        // The temporary stream closes at the end of the statement, so the text is on disk before a
        // test loads it.
        std::ofstream(DataDir() / "Datas" / "Sample.csv") << "ID,Name\n1,AK47\n";
        engine::Resources::SetAssetsRoot(DataDir());
    }
    ~ResourcesTest() override
    {
        // Drops cached assets no one holds, so that a later test can't be handed this fixture's
        // table.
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
    // Equal pointers mean that the second load returned the object already in memory.
    EXPECT_EQ(engine::Resources::Load<engine::TextAsset>("Datas/Sample"), table);
    EXPECT_FALSE(engine::Resources::Load<engine::TextAsset>("Datas/Missing"));
}

TEST_F(ResourcesTest, UnusedAssetsAreDroppedAndReadAgain)
{
    // The weak pointer doesn't keep the asset alive, so after this statement the cache is its
    // remaining holder and unloading can free it.
    std::weak_ptr<engine::TextAsset> first = engine::Resources::Load<engine::TextAsset>("Datas/Sample");
    engine::Resources::UnloadUnusedAssets();
    EXPECT_TRUE(first.expired());
    // Changed text on disk tells a fresh read from a cached copy.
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

TEST_F(ResourcesTest, FamiliesMakeTemplatesForTheNamesTheyKnow)
{
    int made = 0;
    // The callback receives the path after the prefix and answers with a builder, or with an empty
    // one for a name it doesn't know. The counter records how often a builder was really made.
    engine::TemplateRegistry::RegisterFamily("Prefabs/3DWeapon/", [&made](std::string_view name) {
        engine::Template::Builder builder;
        if (name == "Rifle1" || name == "SMG2") {
            ++made;
            builder = [](engine::SceneObject& root) {
                engine::SceneObject::Create("Model")->GetTransform()->SetParent(root.GetTransform(), false);
            };
        }
        return builder;
    });
    // This builder adds no child while the family's adds one, so the child count tells which of
    // them was used.
    engine::TemplateRegistry::Register("Prefabs/3DWeapon/SMG2", [](engine::SceneObject&) {});

    const auto rifle = engine::Resources::Load<engine::Template>("Prefabs/3DWeapon/Rifle1");
    ASSERT_TRUE(rifle);
    EXPECT_EQ(rifle->GetName(), "Rifle1");
    // Repeated lookups give the same template, not a new one each time.
    EXPECT_EQ(engine::TemplateRegistry::Find("Prefabs/3DWeapon/Rifle1"),
              engine::TemplateRegistry::Find("Prefabs/3DWeapon/Rifle1"));
    engine::SceneObject* copy = engine::Instantiate(*rifle);
    EXPECT_EQ(copy->GetName(), "Rifle1(Clone)");
    EXPECT_EQ(copy->GetTransform()->GetChildCount(), 1);

    // A path registered on its own wins; unknown names, deeper paths and the bare folder give none.
    EXPECT_EQ(
        engine::Instantiate(*engine::TemplateRegistry::Find("Prefabs/3DWeapon/SMG2"))->GetTransform()->GetChildCount(),
        0);
    for (const char* path : {"Prefabs/3DWeapon/Nothing", "Prefabs/3DWeapon/Rifle1/Model", "Prefabs/3DWeapon/"})
        EXPECT_FALSE(engine::TemplateRegistry::Find(path)) << path;
    // Rifle1 was looked up several times but made once, and SMG2 never reached the family's
    // builder.
    EXPECT_EQ(made, 1);
    // The listing holds the member made and the one registered, never a name the family did not know.
    const std::vector<std::string> paths = engine::TemplateRegistry::Paths();
    EXPECT_NE(std::find(paths.begin(), paths.end(), "Prefabs/3DWeapon/Rifle1"), paths.end());
    EXPECT_NE(std::find(paths.begin(), paths.end(), "Prefabs/3DWeapon/SMG2"), paths.end());
    EXPECT_EQ(std::find(paths.begin(), paths.end(), "Prefabs/3DWeapon/Nothing"), paths.end());
    // Clearing drops families too, or the lookup below would make Rifle1 anew. The callback also
    // refers to a local of this test.
    engine::TemplateRegistry::Clear();
    EXPECT_FALSE(engine::TemplateRegistry::Find("Prefabs/3DWeapon/Rifle1"));
    EXPECT_TRUE(engine::TemplateRegistry::Paths().empty());
}
