/*
 * Checks the texture offset sweep that runs on the renderer's own material whenever the effect is
 * enabled.
 */
#include "game/framework/ui/widgets/ScanLightByMat.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

namespace {

class ScanLightByMatTest : public testing_support::EngineFixture
{};

TEST_F(ScanLightByMatTest, EachEnableSweepsTheTextureOffsetOfItsOwnMaterial)
{
    engine::SceneObject* effect = engine::SceneObject::Create("ScanEffect");
    effect->AddComponent<engine::ParticleSystem>();
    auto* renderer = effect->GetComponent<engine::ParticleSystemRenderer>();
    auto shared = std::make_shared<engine::Material>("Particles/Additive");
    renderer->SetSharedMaterial(shared);
    effect->AddComponent<game::ScanLightByMat>();
    // The sweep moves the renderer's own copy; the shared material is read again below to show
    // that its offset stays 0.
    const auto own = renderer->GetMaterial();
    EXPECT_NE(own, shared);  // the template's material is left alone

    RunFor(0.25f, 0.05f);
    EXPECT_LT(own->GetMainTextureOffset().x, -0.1f);
    EXPECT_GT(own->GetMainTextureOffset().x, -0.69f);
    // By 0.55 s in all the sweep has ended at -0.7; at 0.25 s it was still on its way.
    RunFor(0.3f, 0.05f);
    EXPECT_NEAR(own->GetMainTextureOffset().x, -0.7f, 1e-4f);
    EXPECT_FLOAT_EQ(own->GetMainTextureOffset().y, 0.0f);
    EXPECT_FLOAT_EQ(shared->GetMainTextureOffset().x, 0.0f);

    effect->SetActive(false);
    effect->SetActive(true);
    // Enabling again puts the offset back to 0 at once, before a frame runs.
    EXPECT_FLOAT_EQ(own->GetMainTextureOffset().x, 0.0f);
    RunFor(0.55f, 0.05f);
    EXPECT_NEAR(own->GetMainTextureOffset().x, -0.7f, 1e-4f);
}

}  // namespace
