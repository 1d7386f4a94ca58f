/*
 * Pins down how shader names resolve to a drawing kind and how materials keep properties, copies
 * and a render queue on top of that. ShaderCase rows feed a parameterized lookup test that runs
 * without the engine fixture. The MaterialTest cases derive from EngineFixture and also read its
 * log, so a refused or unknown input is checked both by the value that comes back and by the error
 * text. The last case follows one shared material through two renderers.
 */
#include "engine/render/Material.h"

#include "engine/core/SceneObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/ui/Texture.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using engine::Color;
using engine::Material;
using engine::ShaderKind;
using engine::Vector2;

struct ShaderCase
{
    const char* name;
    ShaderKind kind;
    bool transparent;
};

class ShaderFindTest : public testing::TestWithParam<ShaderCase>
{};

TEST_P(ShaderFindTest, NamesDecideHowTheShaderDraws)
{
    const auto shader = engine::Shader::Find(GetParam().name);
    EXPECT_EQ(shader->GetName(), GetParam().name);
    EXPECT_EQ(shader->GetKind(), GetParam().kind);
    EXPECT_EQ(shader->IsTransparent(), GetParam().transparent);
    // Compares the handles themselves, so a second lookup has to return the object made by the
    // first rather than an equal one.
    EXPECT_EQ(engine::Shader::Find(GetParam().name), shader) << "one instance per name";
}

// The cases run under their position numbers because no name generator is given; GoogleTest would
// not accept the slashes and spaces in these shader names as test names.
INSTANTIATE_TEST_SUITE_P(Shader, ShaderFindTest,
                         testing::Values(ShaderCase{"Standard", ShaderKind::Lit, false},
                                         ShaderCase{"Unlit/Texture", ShaderKind::Unlit, false},
                                         ShaderCase{"Particles/Additive", ShaderKind::Additive, true},
                                         ShaderCase{"Sprites/Default", ShaderKind::UnlitTransparent, true},
                                         ShaderCase{"UI/Default", ShaderKind::UI, true},
                                         ShaderCase{"Custom/GreenColor XRay", ShaderKind::XRay, false},
                                         ShaderCase{"Enemy/RimLight", ShaderKind::RimLight, false},
                                         ShaderCase{"Hidden/AnalogTV", ShaderKind::ImageEffect, false}));

class MaterialTest : public testing_support::EngineFixture
{};

TEST_F(MaterialTest, UnknownShaderDrawsLitWithOneErrorLine)
{
    // An unknown name still yields a usable shader, never null, which is why the next line can
    // dereference it. The logged error carries the name that was asked for.
    const auto shader = engine::Shader::Find("Vendor/Mystery");
    EXPECT_EQ(shader->GetKind(), ShaderKind::Lit);
    EXPECT_TRUE(log.HasError("Vendor/Mystery"));
    engine::Shader::Register("Vendor/Glass", ShaderKind::Transparent);
    EXPECT_TRUE(engine::Shader::Find("Vendor/Glass")->IsTransparent());
}

TEST_F(MaterialTest, PropertiesByNameWithDefaults)
{
    Material material("Standard");
    // Unset properties read as neutral values: the main colour is white, other colours are zero in
    // all four channels, and a texture's offset (0, 0) with scale (1, 1) leaves coordinates
    // unchanged.
    EXPECT_EQ(material.GetMainColor(), Color::White());
    EXPECT_EQ(material.GetColor("_EmissionColor"), Color(0, 0, 0, 0));
    EXPECT_EQ(material.GetFloat("_Intensity"), 0.0f);
    EXPECT_EQ(material.GetTexture("_ceng2"), nullptr);
    EXPECT_EQ(material.GetTextureOffset("_ceng2"), Vector2(0, 0));
    EXPECT_EQ(material.GetTextureScale("_ceng2"), Vector2(1, 1));
    EXPECT_FALSE(material.HasProperty("_XRayColor"));

    // Names the shader has no use for are kept and read back, with no error.
    material.SetColor("_XRayColor", Color::Green());
    material.SetFloat("_gaoguangdu", 0.3f);
    material.SetInt("_Mode", 2);
    const auto tattoo = std::make_shared<engine::Texture2D>(2, 2);
    material.SetTexture("_ceng2", tattoo);
    material.SetTextureOffset("_ceng2", {0.25f, -0.5f});
    EXPECT_EQ(material.GetColor("_XRayColor"), Color::Green());
    EXPECT_EQ(material.GetFloat("_gaoguangdu"), 0.3f);
    EXPECT_EQ(material.GetInt("_Mode"), 2);
    EXPECT_EQ(material.GetTexture("_ceng2"), tattoo);
    EXPECT_EQ(material.GetTextureOffset("_ceng2"), Vector2(0.25f, -0.5f));
    EXPECT_TRUE(material.HasProperty("_XRayColor"));
    // A matrix that was never set reads as identity, in line with the other defaults.
    EXPECT_TRUE(material.GetMatrix("_CamToWorld").IsIdentity());
    material.SetMatrix("_CamToWorld", engine::Matrix4x4::Translate({1, 2, 3}));
    EXPECT_EQ(material.GetMatrix("_CamToWorld").GetPosition(), engine::Vector3(1, 2, 3));
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(MaterialTest, CopiesAreIndependentAndVersionsRise)
{
    Material original("Standard");
    original.SetMainColor(Color::Red());
    Material copy(original);
    copy.SetMainColor(Color::Blue());
    EXPECT_EQ(original.GetMainColor(), Color::Red());
    // Read after the colour change, so that the rise checked below can come only from the texture
    // offset.
    const auto before = copy.GetVersion();
    copy.SetMainTextureOffset({1, 0});
    EXPECT_GT(copy.GetVersion(), before);

    // Null is refused: the error is logged and the material keeps both its old shader and the
    // queue of 2000 that goes with it.
    copy.SetShader(nullptr);
    EXPECT_TRUE(log.HasError("no shader"));
    EXPECT_EQ(copy.GetShader()->GetName(), "Standard");
    EXPECT_EQ(copy.GetRenderQueue(), 2000);
    copy.SetShader(engine::Shader::Find("Particles/Additive"));
    // The queue follows the shader when none is set by hand: 2000 under Standard, 3000 once the
    // additive shader is in.
    EXPECT_EQ(copy.GetRenderQueue(), 3000);
}

TEST_F(MaterialTest, RendererMaterialIsItsOwnCopyMadeOnce)
{
    auto shared = std::make_shared<Material>("Standard");
    engine::SceneObject* a = engine::CreatePrimitive(engine::PrimitiveType::Cube);
    engine::SceneObject* b = engine::CreatePrimitive(engine::PrimitiveType::Cube);
    auto* rendererA = a->GetComponent<engine::MeshRenderer>();
    auto* rendererB = b->GetComponent<engine::MeshRenderer>();
    rendererA->SetSharedMaterial(shared);
    rendererB->SetSharedMaterial(shared);

    const auto own = rendererA->GetMaterial();
    EXPECT_NE(own, shared);
    // The first GetMaterial call makes the copy and the renderer keeps it, so a second call must
    // not copy again and lose the red set below.
    EXPECT_EQ(rendererA->GetMaterial(), own);
    own->SetMainColor(Color::Red());
    EXPECT_EQ(shared->GetMainColor(), Color::White());
    EXPECT_EQ(rendererB->GetSharedMaterial(), shared);

    // A new shared material replaces the copy; the next GetMaterial copies that one.
    rendererA->SetSharedMaterial(shared);
    EXPECT_EQ(rendererA->GetSharedMaterial(), shared);
    EXPECT_NE(rendererA->GetMaterial(), shared);
}

}  // namespace
