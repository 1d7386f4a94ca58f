/*
 * Tests skinning on the CPU side: a small limb is posed by turning its bone transforms, and the
 * mesh that SkinnedMeshRenderer hands out for drawing is read back vertex by vertex. The fixture
 * builds the body, two chained bones, the mesh and the renderer, and each test then moves a bone,
 * copies the body or damages the data. GetDrawnMesh is asked again after each change, since the
 * deformed vertices, the version number and the logged errors are all observed through that call.
 */
#include "engine/render/SkinnedMeshRenderer.h"

#include "engine/core/LiveCopy.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using engine::BoneWeight;
using engine::Quaternion;
using engine::Vector3;

// Rotations built from sines and cosines leave small rounding errors, so each component may be off
// by 1e-4.
void ExpectNear(Vector3 actual, Vector3 expected, const char* what)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

// A two-bone limb: a strip two units tall, its foot on the lower bone, its tip on the upper one (whose joint is at
// height 1) and its middle shared half and half.
class SkinnedMeshRendererTest : public testing_support::EngineFixture
{
protected:
    SkinnedMeshRendererTest()
    {
        body = engine::SceneObject::Create("Body");
        lower = engine::SceneObject::Create("Lower")->GetTransform();
        lower->SetParent(body->GetTransform(), false);
        upper = engine::SceneObject::Create("Upper")->GetTransform();
        upper->SetParent(lower, false);
        // The joint has to be in place before the bind poses are taken below, as they record where
        // the bones are at that moment.
        upper->SetLocalPosition({0, 1, 0});

        mesh = std::make_shared<engine::Mesh>();
        mesh->SetName("Limb");
        mesh->SetVertices({{0.1f, 0, 0}, {0.1f, 1, 0}, {0.1f, 2, 0}, {-0.1f, 0, 0}, {-0.1f, 1, 0}, {-0.1f, 2, 0}});
        mesh->SetNormals(std::vector<Vector3>(6, Vector3(0, 0, -1)));
        mesh->SetTriangles({0, 3, 1, 1, 3, 4, 1, 4, 2, 2, 4, 5});
        // The first list names bones, the second gives their weights, and unused slots name bone 0
        // with weight 0. The knee takes half from bone 0 and half from bone 1.
        const BoneWeight foot{{0, 0, 0, 0}, {1, 0, 0, 0}}, knee{{0, 1, 0, 0}, {0.5f, 0.5f, 0, 0}},
            tip{{1, 0, 0, 0}, {1, 0, 0, 0}};
        mesh->SetBoneWeights({foot, knee, tip, foot, knee, tip});
        // The body still stands at the origin unrotated, so world space equals body space and the
        // inverse bone matrices serve as bind poses directly.
        mesh->SetBindposes({lower->GetLocalToWorldMatrix().Inverse(), upper->GetLocalToWorldMatrix().Inverse()});

        skin = body->AddComponent<engine::SkinnedMeshRenderer>();
        skin->sharedMesh = mesh;
        skin->sharedMaterials = {std::make_shared<engine::Material>("Standard")};
        skin->bones = {lower, upper};
    }

    // Asks for the drawn mesh anew on each call, so the result reflects the bones as they are now.
    // Positions are in the body's space.
    Vector3 Drawn(int vertex) const { return skin->GetDrawnMesh()->GetVertices()[std::size_t(vertex)]; }

    engine::SceneObject* body = nullptr;
    engine::Transform* lower = nullptr;
    engine::Transform* upper = nullptr;
    std::shared_ptr<engine::Mesh> mesh;
    engine::SkinnedMeshRenderer* skin = nullptr;
};

TEST_F(SkinnedMeshRendererTest, BendsByItsBonesAndBlendsTheSharedVertices)
{
    ExpectNear(Drawn(2), {0.1f, 2, 0}, "the bind pose draws the mesh as it is");

    // A quarter turn takes the tip's offset from the joint, (0.1, 1, 0), to (-1, 0.1, 0), so the
    // tip lands at (-1, 1.1, 0). The shared vertex averages (0.1, 1, 0) and (0, 1.1, 0) to (0.05,
    // 1.05, 0).
    const Quaternion bend = Quaternion::Euler(0, 0, 90);
    upper->SetLocalRotation(bend);
    const Vector3 joint(0, 1, 0);
    ExpectNear(Drawn(0), {0.1f, 0, 0}, "the foot stays with the lower bone");
    ExpectNear(Drawn(2), joint + bend * Vector3(0.1f, 1, 0), "the tip turns about the joint");
    ExpectNear(Drawn(1), (Vector3(0.1f, 1, 0) + joint + bend * Vector3(0.1f, 0, 0)) * 0.5f, "the middle goes half way");
    ExpectNear(skin->GetDrawnMesh()->GetNormals()[2], bend * Vector3(0, 0, -1), "normals turn with their bone");
    EXPECT_NE(skin->GetDrawnMesh(), mesh.get());
    ExpectNear(mesh->GetVertices()[2], {0.1f, 2, 0}, "the shared mesh is left alone");

    const auto bounds = skin->GetBounds();
    ASSERT_TRUE(bounds);
    // The highest bent vertex is at 1.1, while bounds left over from the bind pose would reach 2.
    EXPECT_LT(bounds->Max().y, 1.2f) << "the bounds follow the bent shape";
}

// The copy is deformed again only when a bone moved relative to the body: a body walking as a whole costs nothing.
TEST_F(SkinnedMeshRendererTest, DeformsAgainOnlyWhenABoneMovedRelativeToTheBody)
{
    // The version stands in for the deformation work: an unchanged number means the vertices were
    // not written again.
    const auto version = [&] { return skin->GetDrawnMesh()->GetVersion(); };
    const std::uint64_t first = version();
    EXPECT_EQ(version(), first) << "nothing moved";

    body->GetTransform()->SetPosition({5, 0, 0});
    EXPECT_EQ(version(), first) << "the whole body moved";
    ExpectNear(Drawn(2), {0.1f, 2, 0}, "vertices stay in the body's space");
    ExpectNear(skin->GetBounds()->center, {5, 1, 0}, "the bounds move with the body");

    // Half a turn about the body's origin takes (0.1, 2, 0) to (-0.1, -2, 0), although the upper
    // bone's own local pose was not touched.
    lower->SetLocalRotation(Quaternion::Euler(0, 0, 180));
    EXPECT_NE(version(), first) << "a bone moved";
    ExpectNear(Drawn(2), {-0.1f, -2, 0}, "a parent bone carries the child bone's vertices");
}

TEST_F(SkinnedMeshRendererTest, ALiveCopyBendsByItsOwnBones)
{
    engine::SceneObject* copy = engine::Instantiate(body);
    auto* copySkin = copy->GetComponent<engine::SkinnedMeshRenderer>();
    ASSERT_TRUE(copySkin);
    ASSERT_EQ(copySkin->bones.size(), 2u);
    // The copy's bone list must point into the copied hierarchy. Were it still the original's
    // bone, turning it below would bend the original.
    EXPECT_NE(copySkin->bones[1].Get(), upper);

    copySkin->bones[1]->SetLocalRotation(Quaternion::Euler(0, 0, 90));
    ExpectNear(Drawn(2), {0.1f, 2, 0}, "the original keeps its pose");
    EXPECT_NE(copySkin->GetDrawnMesh(), skin->GetDrawnMesh());
    ExpectNear(copySkin->GetDrawnMesh()->GetVertices()[2],
               Vector3(0, 1, 0) + Quaternion::Euler(0, 0, 90) * Vector3(0.1f, 1, 0), "the copy bends");
}

TEST_F(SkinnedMeshRendererTest, AMeshThatDoesNotFitItsBonesIsDrawnUndeformedWithAnError)
{
    struct Case
    {
        // Does double duty: it labels the case and is the text that the logged error must contain.
        const char* name;
        std::function<void()> spoil;
    };
    // The damage is, in turn, one weight entry for six vertices, two bind poses for one remaining
    // bone, and a vertex tied to bone 7 of two. The lambdas reach the mesh through the fixture, so
    // they act on whichever mesh is current when called.
    const Case cases[] = {
        {"bone weights",
         [this] {
             mesh->SetBoneWeights({BoneWeight{{0}, {1}}});
         }},
        {"bind poses", [this] { skin->bones.pop_back(); }},
        {"names bone 7",
         [this] {
             auto weights = mesh->GetBoneWeights();
             weights[4] = BoneWeight{{7, 0, 0, 0}, {1, 0, 0, 0}};
             mesh->SetBoneWeights(weights);
         }},
    };
    upper->SetLocalRotation(Quaternion::Euler(0, 0, 90));
    // Keeps the undamaged mesh alive, because the loop points the fixture's mesh at a new one for
    // each case.
    const std::shared_ptr<const engine::Mesh> sound = mesh;
    for (const Case& spoilt : cases) {
        SCOPED_TRACE(spoilt.name);
        // Each case gets a new mesh and a full bone list, so damage from the case before cannot
        // carry over.
        auto pristine = std::make_shared<engine::Mesh>();
        pristine->SetVertices(sound->GetVertices());
        pristine->SetTriangles(sound->GetTriangles());
        pristine->SetBoneWeights(sound->GetBoneWeights());
        pristine->SetBindposes(sound->GetBindposes());
        mesh = pristine;
        skin->sharedMesh = mesh;
        skin->bones = {lower, upper};
        spoilt.spoil();
        // Cleared after the damage is done, so the count below covers just the two requests for
        // the drawn mesh. Two requests must yield one error, or a broken mesh would fill the log
        // frame after frame.
        log.Clear();
        EXPECT_EQ(skin->GetDrawnMesh(), mesh.get());
        EXPECT_EQ(skin->GetDrawnMesh(), mesh.get()) << "asked again";
        EXPECT_EQ(log.Count(engine::LogLevel::Error, spoilt.name), 1);
    }
}

}  // namespace
