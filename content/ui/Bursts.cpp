/*
 * Makes short one-shot particle bursts for the UI, either as a child of an existing object or as
 * registered templates. Both ways go through SetUpBurst, so they share one look and differ in
 * colour and duration.
 */
#include "content/ui/Bursts.h"

#include "content/ContentParts.h"
#include "content/ui/Layout.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/RectTransform.h"

namespace content {

namespace {
engine::ParticleSystem* SetUpBurst(engine::SceneObject& object, engine::Color color, float duration)
{
    auto* burst = object.AddComponent<engine::ParticleSystem>();
    burst->main.duration = duration;
    burst->main.loop = false;
    burst->main.playOnAwake = false;
    burst->main.startLifetime = duration;
    // Speed times lifetime gives the reach: about 20 units for a half-second burst, 40 for a full
    // second.
    burst->main.startSpeed = 40.0f;
    burst->main.startSize = 12.0f;
    burst->main.startColor = engine::MinMaxGradient(color);
    burst->main.useUnscaledTime = true;  // menus animate over a paused game too
    return burst;
}
}  // namespace

engine::ParticleSystem* AddBurst(engine::SceneObject& parent, const std::string& name, engine::Color color,
                                 float duration)
{
    return SetUpBurst(*AddRectChild(parent, name, {10.0f, 10.0f}), color, duration);
}

void RegisterMenuBursts()
{
    const auto burstTemplate = [](engine::Color color, float duration) {
        // Colour and duration are captured by value, because the outer call has returned by the
        // time the registry uses the builder.
        return [color, duration](engine::SceneObject& root) {
            // A template root does not pass through AddRectChild, so it gets its rectangle here,
            // at the same size.
            root.AddComponent<engine::RectTransform>()->SetSizeDelta({10.0f, 10.0f});
            SetUpBurst(root, color, duration);
        };
    };
    engine::TemplateRegistry::Register("Prefabs/Effect/BluePar", burstTemplate({0.3f, 0.6f, 1.0f, 1.0f}, 0.5f));
    engine::TemplateRegistry::Register("Prefabs/Effect/AfterOpenCardPar",
                                       burstTemplate({1.0f, 0.85f, 0.3f, 1.0f}, 1.0f));
}

}  // namespace content
