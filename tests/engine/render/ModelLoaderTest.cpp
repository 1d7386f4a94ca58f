/*
 * Loads small glTF documents from text and follows them into meshes, materials, nodes and scene
 * objects. The path is the same in the main cases: Write puts the text on disk, Load turns it into
 * model data in the engine's left-handed space, and Instantiate builds an object tree from that
 * data. RenderAssetsTest goes through Resources instead, which finds textures, sprites and models
 * below an assets root that the fixture redirects for the duration of a test.
 */
#include "engine/render/ModelLoader.h"

#include "engine/core/Resources.h"
#include "engine/render/ImageIO.h"
#include "engine/render/RenderAssets.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using engine::Vector2;
using engine::Vector3;

// One triangle at z = 1 (glTF's right-handed space) in a node moved 2 along z, with a red material.
constexpr const char* TriangleGltf = R"({
  "asset": {"version": "2.0"},
  "scene": 0,
  "scenes": [{"nodes": [0]}],
  "nodes": [{"name": "Barrel", "mesh": 0, "translation": [0, 0, 2]}],
  "meshes": [{"name": "BarrelMesh", "primitives": [{"attributes": {"POSITION": 0, "TEXCOORD_0": 1}, "indices": 2,
                                                     "material": 0}]}],
  "materials": [{"name": "Metal", "pbrMetallicRoughness": {"baseColorFactor": [1, 0, 0, 1]}}],
  "buffers": [{"byteLength": 68, "uri": "data:application/octet-stream;base64,AAAAAAAAAAAAAIA/AACAPwAAAAAAAIA/AAAAAAAAgD8AAIA/AAAAAAAAAAAAAIA/AAAAAAAAAAAAAIA/AAABAAIAAAA="}],
  "bufferViews": [{"buffer": 0, "byteOffset": 0, "byteLength": 36},
                  {"buffer": 0, "byteOffset": 36, "byteLength": 24},
                  {"buffer": 0, "byteOffset": 60, "byteLength": 6}],
  "accessors": [{"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3", "min": [0, 0, 1], "max": [1, 1, 1]},
                {"bufferView": 1, "componentType": 5126, "count": 3, "type": "VEC2"},
                {"bufferView": 2, "componentType": 5123, "count": 3, "type": "SCALAR"}]
})";

// A limb of two joints ("Root" and its child "Tip", 1 up and 0.5 along glTF's z) moving a strip whose foot is on
// the root and whose top, 2 up, is on the tip; the mesh node sits apart from the joints, as exporters write it.
constexpr const char* SkinnedGltf = R"({
  "asset": {"version": "2.0"},
  "scene": 0,
  "scenes": [{"nodes": [0, 2]}],
  "nodes": [{"name": "Root", "children": [1]}, {"name": "Tip", "translation": [0, 1, 0.5]},
            {"name": "Limb", "mesh": 0, "skin": 0}],
  "skins": [{"joints": [0, 1], "inverseBindMatrices": 4}],
  "meshes": [{"name": "LimbMesh", "primitives": [{"attributes": {"POSITION": 0, "JOINTS_0": 2, "WEIGHTS_0": 3},
                                                   "indices": 1}]}],
  "buffers": [{"byteLength": 268, "uri": "data:application/octet-stream;base64,AAAAAAAAAAAAAAA/zczMPQAAAAAAAAA/AAAAAAAAAEAAAAA/zczMPQAAAEAAAAA/AAABAAIAAQADAAIAAAAAAAAAAAABAAAAAQAAAAAAgD8AAAAAAAAAAAAAAAAAAIA/AAAAAAAAAAAAAAAAAACAPwAAAAAAAAAAAAAAAAAAgD8AAAAAAAAAAAAAAAAAAIA/AAAAAAAAAAAAAAAAAAAAAAAAgD8AAAAAAAAAAAAAAAAAAAAAAACAPwAAAAAAAAAAAAAAAAAAAAAAAIA/AACAPwAAAAAAAAAAAAAAAAAAAAAAAIA/AAAAAAAAAAAAAAAAAAAAAAAAgD8AAAAAAAAAAAAAgL8AAAC/AACAPw=="}],
  "bufferViews": [{"buffer": 0, "byteOffset": 0, "byteLength": 48}, {"buffer": 0, "byteOffset": 48, "byteLength": 12},
                  {"buffer": 0, "byteOffset": 60, "byteLength": 16}, {"buffer": 0, "byteOffset": 76, "byteLength": 64},
                  {"buffer": 0, "byteOffset": 140, "byteLength": 128}],
  "accessors": [{"bufferView": 0, "componentType": 5126, "count": 4, "type": "VEC3", "min": [0, 0, 0.5], "max": [0.1, 2, 0.5]},
                {"bufferView": 1, "componentType": 5123, "count": 6, "type": "SCALAR"},
                {"bufferView": 2, "componentType": 5121, "count": 4, "type": "VEC4"},
                {"bufferView": 3, "componentType": 5126, "count": 4, "type": "VEC4"},
                {"bufferView": 4, "componentType": 5126, "count": 2, "type": "MAT4"}]
})";

class ModelLoaderTest : public testing_support::EngineFixture
{
protected:
    // Writes to the same file name on each call, so a second call in one test replaces the first
    // text unless the file has been moved away.
    std::filesystem::path Write(const char* text)
    {
        const auto path = DataDir() / "model.gltf";
        // The temporary stream is destroyed at the end of the statement, which flushes and closes
        // the file before a loader opens it.
        std::ofstream(path) << text;
        return path;
    }
};

TEST_F(ModelLoaderTest, LoadsMeshesMaterialsAndNodesIntoTheGamesHandedness)
{
    const auto model = engine::ModelLoader::Load(Write(TriangleGltf));
    ASSERT_TRUE(model);
    ASSERT_EQ(model->meshes.size(), 1u);
    const auto& mesh = *model->meshes[0].mesh;
    ASSERT_EQ(mesh.GetVertexCount(), 3);
    // Handedness changes by negating z: the file's (1, 0, 1) becomes (1, 0, -1), and the node's
    // translation of 2 becomes -2 further down.
    EXPECT_EQ(mesh.GetVertices()[1], Vector3(1, 0, -1));
    EXPECT_EQ(mesh.GetUVs()[2], Vector2(0, 0)) << "v runs upwards";
    // glTF counts v from the top of the image, so v turns into 1 - v: a stored 0 reads back as 1.
    EXPECT_EQ(mesh.GetUVs()[0], Vector2(0, 1));
    // Mirroring z already turns glTF's counter-clockwise front faces into clockwise ones, so no
    // index has to be swapped for it.
    EXPECT_EQ(mesh.GetTriangles(), (std::vector<std::uint32_t>{0, 1, 2}));
    ASSERT_EQ(model->materials.size(), 1u);
    EXPECT_EQ(model->materials[0]->GetMainColor(), engine::Color::Red());
    ASSERT_EQ(model->nodes.size(), 1u);
    EXPECT_EQ(model->nodes[0].position, Vector3(0, 0, -2));

    engine::SceneObject* root = engine::ModelLoader::Instantiate(*model, "Gun");
    engine::Transform* barrel = root->GetTransform()->Find("Barrel");
    ASSERT_NE(barrel, nullptr);
    // Compares pointers: the instance refers to the model's own mesh and material.
    // GetSharedMaterial is used below because GetMaterial would make a copy for the renderer and
    // the comparison would fail.
    EXPECT_EQ(barrel->GetSceneObject()->GetComponent<engine::MeshFilter>()->sharedMesh, model->meshes[0].mesh);
    EXPECT_EQ(barrel->GetSceneObject()->GetComponent<engine::MeshRenderer>()->GetSharedMaterial(), model->materials[0]);
}

TEST_F(ModelLoaderTest, ASkinnedMeshBendsWithItsJointNodes)
{
    const auto model = engine::ModelLoader::Load(Write(SkinnedGltf));
    ASSERT_TRUE(model);
    const auto& mesh = *model->meshes[0].mesh;
    ASSERT_EQ(mesh.GetBoneWeights().size(), 4u);
    // The joints take 16 bytes for four vertices of four entries, one byte apiece. Scaled to the 0
    // to 1 range like a colour, joint 1 would become 1/255 and end up as 0 when cut to an integer.
    EXPECT_EQ(mesh.GetBoneWeights()[2].boneIndex[0], 1) << "joint numbers are read whole";
    EXPECT_EQ(mesh.GetBoneWeights()[2].weight[0], 1.0f);
    // One bind pose per joint, in the same order as the skin's joint list.
    ASSERT_EQ(mesh.GetBindposes().size(), 2u);

    engine::SceneObject* root = engine::ModelLoader::Instantiate(*model, "Arm");
    auto* skin = root->GetTransform()->Find("Limb")->GetSceneObject()->GetComponent<engine::SkinnedMeshRenderer>();
    ASSERT_NE(skin, nullptr);
    engine::Transform* tip = root->GetTransform()->Find("Root/Tip");
    ASSERT_EQ(skin->bones.size(), 2u);
    // Bone weights index into this list, so its order must match the joints of the skin: entry 1
    // is the second joint, Tip.
    EXPECT_EQ(skin->bones[1].Get(), tip);
    // Asks for the drawn mesh anew on each call, so a vertex reflects the joints as they stand at
    // that moment, also after the rotation below.
    const auto drawn = [&](int vertex) { return skin->GetDrawnMesh()->GetVertices()[std::size_t(vertex)]; };
    EXPECT_LT(Vector3::Distance(drawn(2), {0, 2, -0.5f}), 1e-4f) << "the bind pose, mirrored as the vertices are";

    tip->SetLocalRotation(engine::Quaternion::Euler(0, 0, 90));
    // The tip sits at (0, 1, -0.5) and vertex 2 lies 1 above it. The expected place is therefore
    // the tip's position plus that offset turned by the joint's rotation.
    EXPECT_LT(Vector3::Distance(drawn(2), tip->GetPosition() + engine::Quaternion::Euler(0, 0, 90) * Vector3(0, 1, 0)),
              1e-4f);
    EXPECT_LT(Vector3::Distance(drawn(0), {0, 0, -0.5f}), 1e-4f) << "the root's vertices stay";
}

// Textures and models by resource path, from a temporary assets folder.
class RenderAssetsTest : public ModelLoaderTest
{
protected:
    // The initializer list runs before the body, so the old root is saved before it is replaced.
    RenderAssetsTest() : previousRoot(engine::Resources::GetAssetsRoot())
    {
        engine::Resources::SetAssetsRoot(DataDir());
    }
    // The assets root is shared by the whole process; left in place it would point later tests at
    // this test's folder. This destructor runs before the base fixture's, so the root is restored
    // before that one cleans up.
    ~RenderAssetsTest() override { engine::Resources::SetAssetsRoot(previousRoot); }

    std::filesystem::path previousRoot;
};

TEST_F(RenderAssetsTest, LoadsTexturesAndModelsByPathWithoutExtension)
{
    const std::vector<engine::Color32> pixels = {{255, 0, 0, 255}, {0, 255, 0, 255}};
    // No step here creates the nested folders, so the writer has to. One row of two pixels, red
    // then green, keeps the GetPixel check below independent of row order.
    ASSERT_TRUE(engine::ImageIO::WritePNG(DataDir() / "Prefabs/UI/Tatto/Tatto7.png", 2, 1, pixels));
    const auto texture = engine::Resources::Load<engine::Texture2D>("Prefabs/UI/Tatto/Tatto7");
    ASSERT_TRUE(texture);
    // The name is the last part of the path, without folders or extension.
    EXPECT_EQ(texture->GetName(), "Tatto7");
    EXPECT_EQ(texture->GetPixel(1, 0), engine::Color32(0, 255, 0, 255));
    EXPECT_EQ(engine::Resources::Load<engine::Texture2D>("Prefabs/UI/Tatto/Tatto7"), texture) << "cached";
    EXPECT_EQ(engine::Resources::Load<engine::Texture2D>("Prefabs/UI/Tatto/None"), nullptr);

    const auto sprite = engine::Resources::Load<engine::Sprite>("Prefabs/UI/Tatto/Tatto7");
    ASSERT_TRUE(sprite);
    // Asking for a sprite reuses the texture already cached under that path, and its rectangle
    // covers the full width of 2 pixels.
    EXPECT_EQ(sprite->GetTexture(), texture);
    EXPECT_EQ(sprite->GetRect().width, 2.0f);
    EXPECT_EQ(engine::Resources::Load<engine::Sprite>("Prefabs/UI/Tatto/None"), nullptr);

    // Needed first, because rename does not create the target folder. Moving this one file is
    // enough, since the model carries its buffer inline as a data URI.
    std::filesystem::create_directories(DataDir() / "Models");
    std::filesystem::rename(Write(TriangleGltf), DataDir() / "Models/Barrel7.gltf");
    const auto model = engine::Resources::Load<engine::ModelData>("Models/Barrel7");
    ASSERT_TRUE(model);
    EXPECT_EQ(model->nodes.at(0).name, "Barrel");
}

TEST_F(ModelLoaderTest, AFileThatDoesNotParseLoadsNothing)
{
    // Broken text and a missing file both come back as an empty result rather than an exception,
    // so callers have to test what they get.
    EXPECT_FALSE(engine::ModelLoader::Load(Write("{ not json")));
    EXPECT_TRUE(log.HasError("does not load"));
    EXPECT_FALSE(engine::ModelLoader::Load(DataDir() / "absent.glb"));
}

}  // namespace
