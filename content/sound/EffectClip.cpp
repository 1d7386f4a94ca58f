#include "content/ContentParts.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"

namespace content {

// The pooled source of every sound effect; the sound manager sets clip, pitch, blend and volume per play.
void RegisterEffectClip()
{
    engine::TemplateRegistry::Register("Prefabs/Sound/EffectClip", [](engine::SceneObject& root) {
        root.AddComponent<engine::AudioSource>()->SetPlayOnAwake(false);
    });
}

}  // namespace content
