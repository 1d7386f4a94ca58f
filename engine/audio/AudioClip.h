#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

class AudioClip;
/// Clips are shared by every source that plays them; none (a null pointer) stands for a missing clip.
using AudioClipPtr = std::shared_ptr<const AudioClip>;

/// Decoded sound: interleaved float frames in [-1, 1], mono or stereo. Immutable once made.
class AudioClip
{
public:
    static constexpr int MaxChannels = 2;
    static constexpr int MinFrequency = 1000;
    static constexpr int MaxFrequency = 192000;

    /// None, with an error line, when the channel count or frequency is out of range. A trailing partial frame is
    /// dropped.
    static AudioClipPtr FromFloat(std::string name, int channels, int frequency, std::vector<float> samples);
    static AudioClipPtr FromInt16(std::string name, int channels, int frequency, std::span<const std::int16_t> samples);

    const std::string& GetName() const { return name; }
    int GetChannels() const { return channels; }
    int GetFrequency() const { return frequency; }
    /// Frames (one sample per channel each).
    std::size_t GetFrameCount() const { return samples.size() / std::size_t(channels); }
    /// Seconds at pitch 1.
    float GetLength() const { return float(GetLengthSeconds()); }
    double GetLengthSeconds() const { return double(GetFrameCount()) / frequency; }
    std::span<const float> GetData() const { return samples; }
    /// Clamped and rounded to 16-bit, the format every output takes.
    std::vector<std::int16_t> ToInt16() const;
    /// Unique for the process's life, unlike the address: devices key their uploaded copies by it.
    std::uint64_t GetId() const { return id; }

    AudioClip(std::string name, int channels, int frequency, std::vector<float> samples);

private:
    std::string name;
    int channels;
    int frequency;
    std::vector<float> samples;
    std::uint64_t id;
};

}  // namespace engine
