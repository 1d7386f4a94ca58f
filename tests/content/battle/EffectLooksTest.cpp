#include "content/ContentRegistry.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/Shader.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using engine::SceneObject;
using engine::ShaderKind;

class EffectLooks : public testing_support::EngineFixture
{
protected:
    EffectLooks() { content::RegisterContent(); }

    static void ForEachInTree(SceneObject& root, const std::function<void(SceneObject&)>& visit)
    {
        visit(root);
        for (int i = 0; i < root.GetTransform()->GetChildCount(); ++i)
            ForEachInTree(*root.GetTransform()->GetChild(i)->GetSceneObject(), visit);
    }
};

// What an effect does to what is behind it: a glow adds light, a cover (blood, smoke, marks) hides it.
enum class Look
{
    Glow,
    Cover
};

struct EffectCase
{
    const char* path;
    Look look;
};

// Flashes and sparks glow; blood and smoke cover. Additive dark red turns pink on a light wall and smoke turns into
// a white glow, and a flash drawn as a plain opaque quad reads as a square on the muzzle.
TEST_F(EffectLooks, GlowsAddLightCoversBlendAndNoneIsAPlainQuad)
{
    const EffectCase cases[] = {
        {"Prefabs/Effect/MuzzleFlash", Look::Glow},      {"Prefabs/Effect/Sparks", Look::Glow},
        {"Prefabs/Particle/BotMuzzleFlash", Look::Glow}, {"Prefabs/Particle/BotSparks", Look::Glow},
        {"Prefabs/Particle/ZombieBlast", Look::Glow},    {"Prefabs/Effect/Grenade/Frag", Look::Glow},
        {"Prefabs/Particle/喷血", Look::Cover},          {"Prefabs/Particle/冒血", Look::Cover},
        {"Prefabs/Particle/死亡后印记", Look::Cover},    {"Prefabs/Effect/Grenade/Smoke", Look::Cover},
    };
    for (const EffectCase& effect : cases) {
        SCOPED_TRACE(effect.path);
        const auto original = engine::Resources::Load<engine::Template>(effect.path);
        ASSERT_TRUE(original);
        SceneObject* made = engine::Instantiate(*original);
        int drawn = 0;
        ForEachInTree(*made, [&](SceneObject& object) {
            if (auto* particles = object.GetComponent<engine::ParticleSystemRenderer>()) {
                ++drawn;
                // Without a material of its own a particle system draws additively.
                const ShaderKind kind = particles->sharedMaterials.empty()
                                            ? ShaderKind::Additive
                                            : particles->sharedMaterials.front()->GetShader()->GetKind();
                EXPECT_EQ(kind == ShaderKind::Additive, effect.look == Look::Glow) << object.GetName();
                const auto* system = object.GetComponent<engine::ParticleSystem>();
                EXPECT_TRUE(system->colorOverLifetime.enabled && system->colorOverLifetime.end.a == 0.0f)
                    << object.GetName() << " vanishes instead of fading";
            }
            if (auto* mesh = object.GetComponent<engine::MeshRenderer>()) {
                ++drawn;
                ASSERT_FALSE(mesh->sharedMaterials.empty()) << object.GetName();
                const engine::Material& material = *mesh->sharedMaterials.front();
                EXPECT_EQ(material.GetShader()->GetKind() == ShaderKind::Additive, effect.look == Look::Glow)
                    << object.GetName();
                EXPECT_NE(material.GetMainTexture(), nullptr) << object.GetName() << " is a plain quad";
            }
        });
        EXPECT_GT(drawn, 0);
        engine::Destroy(made);
    }
}

}  // namespace
