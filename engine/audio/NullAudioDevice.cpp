/*
 * Keeps a map from voice id to the clip and settings last handed in: Start makes or replaces an
 * entry, Stop erases it, and the calls between ignore a voice that has none.
 */
#include "engine/audio/NullAudioDevice.h"

namespace engine {

void NullAudioDevice::Start(VoiceId voice, const AudioClipPtr& clip, double offset, const VoiceOutput& output)
{
    voices[voice] = Voice{clip, offset, output, false};
}

void NullAudioDevice::Update(VoiceId voice, const VoiceOutput& output)
{
    if (const auto found = voices.find(voice); found != voices.end()) found->second.output = output;
}

void NullAudioDevice::Seek(VoiceId voice, double offset)
{
    if (const auto found = voices.find(voice); found != voices.end()) found->second.offset = offset;
}

void NullAudioDevice::SetPaused(VoiceId voice, bool paused)
{
    if (const auto found = voices.find(voice); found != voices.end()) found->second.paused = paused;
}

void NullAudioDevice::Stop(VoiceId voice) { voices.erase(voice); }

const NullAudioDevice::Voice* NullAudioDevice::FindVoice(VoiceId voice) const
{
    const auto found = voices.find(voice);
    // The pointer holds until that voice stops; unordered_map keeps element addresses when it
    // rehashes.
    return found == voices.end() ? nullptr : &found->second;
}

}  // namespace engine
