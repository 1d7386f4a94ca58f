#include "content/ContentParts.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"

namespace content {

// The one music source; flat, looping once a track is set.
void RegisterBgmClip()
{
    engine::TemplateRegistry::Register("Prefabs/Sound/BgmClip", [](engine::SceneObject& root) {
        auto* source = root.AddComponent<engine::AudioSource>();
        source->SetPlayOnAwake(false);
        source->SetSpatialBlend(0.0f);
        source->SetLoop(true);
    });
}

}  // namespace content
