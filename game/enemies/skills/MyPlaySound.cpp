/*
 * Loads the clip named by the state's path and plays it through the AudioManager.
 */
#include "game/enemies/skills/MyPlaySound.h"

#include "engine/audio/AudioClipLoader.h"
#include "engine/core/Resources.h"
#include "game/framework/audio/AudioManager.h"

namespace game {

void MyPlaySound::DeclareFields(engine::ai::FieldList& fields)
{
    fields.Add("audioClip", audioClip);
    fields.Add("pitch", pitch);
}

// An empty path or a clip that does not load leaves the state silent, with no other effect.
void MyPlaySound::OnEnter()
{
    const std::string& path = audioClip.Value();
    if (path.empty()) return;
    if (const auto clip = engine::Resources::Load<const engine::AudioClip>(path))
        AudioManager::Instance()->PlaySound(clip, pitch.Value());
}

}  // namespace game
