/*
 * Makes clips from float or 16-bit samples and converts them back to 16-bit. Both factories check
 * the format before they construct, and the constructor counts on that because it divides by the
 * channel count.
 */
#include "engine/audio/AudioClip.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace engine {
namespace {
// Atomic so that clips made on different threads get different ids; relaxed order is enough, as
// the counter guards no other data.
std::atomic<std::uint64_t> nextClipId{1};

bool CheckFormat(const std::string& name, int channels, int frequency)
{
    if (channels >= 1 && channels <= AudioClip::MaxChannels && frequency >= AudioClip::MinFrequency &&
        frequency <= AudioClip::MaxFrequency)
        return true;
    Log::Error("Audio clip '" + name + "' has " + std::to_string(channels) + " channels at " +
               std::to_string(frequency) + " Hz; only mono or stereo at 1-192 kHz plays. The clip is none.");
    return false;
}
}  // namespace

AudioClip::AudioClip(std::string name, int channels, int frequency, std::vector<float> samples)
    : name(std::move(name)), channels(channels), frequency(frequency), samples(std::move(samples)),
      id(nextClipId.fetch_add(1, std::memory_order_relaxed))
{
    // Seven stereo samples are cut to six, three whole frames. The this-> matters: the parameter
    // of the same name has already been moved from.
    this->samples.resize(this->samples.size() - this->samples.size() % std::size_t(channels));
}

AudioClipPtr AudioClip::FromFloat(std::string name, int channels, int frequency, std::vector<float> samples)
{
    if (!CheckFormat(name, channels, frequency)) return nullptr;
    return std::make_shared<const AudioClip>(std::move(name), channels, frequency, std::move(samples));
}

AudioClipPtr AudioClip::FromInt16(std::string name, int channels, int frequency, std::span<const std::int16_t> samples)
{
    if (!CheckFormat(name, channels, frequency)) return nullptr;
    std::vector<float> converted(samples.size());
    // Dividing by 32768 maps -32768 to exactly -1 and 32767 to just under 1.
    std::transform(samples.begin(), samples.end(), converted.begin(),
                   [](std::int16_t sample) { return float(sample) / 32768.0f; });
    return std::make_shared<const AudioClip>(std::move(name), channels, frequency, std::move(converted));
}

std::vector<std::int16_t> AudioClip::ToInt16() const
{
    std::vector<std::int16_t> converted(samples.size());
    std::transform(samples.begin(), samples.end(), converted.begin(), [](float sample) {
        // Clamping first keeps the product within 16 bits: 1.5 becomes 32767. The scale differs
        // from FromInt16's, so -32768 comes back as -32767.
        const float scaled = std::clamp(sample, -1.0f, 1.0f) * 32767.0f;
        return std::int16_t(std::lround(scaled));
    });
    return converted;
}

}  // namespace engine
