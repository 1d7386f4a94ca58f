/*
 * Converts between WAVE bytes and float samples. Decoding walks the chunks, remembers the format
 * and the data in whichever order they come, and checks the two together after the walk, before it
 * reads a sample. Those checks are what keep the unchecked byte reads inside the data. Encoding
 * goes the other way with a fixed 44-byte header and 16-bit samples, and writing to disk is that
 * encoding plus a file stream.
 */
#include "engine/audio/WavFile.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <optional>

namespace engine {
namespace {
// Encoding tags of the format chunk. The extensible one is a wrapper: ParseFormat replaces it with
// the inner tag, so IsSupported does not list it.
constexpr std::uint16_t FormatPcm = 1;
constexpr std::uint16_t FormatFloat = 3;
constexpr std::uint16_t FormatExtensible = 0xFFFE;

// Little-endian reads over a byte span; every read is bounds-checked by the caller.
std::uint32_t ReadU32(const std::byte* at)
{
    // Each byte is widened before its shift, since a shifted std::byte would lose its bits. The
    // bytes 44 AC 00 00 give 0xAC44, which is 44100.
    return std::uint32_t(at[0]) | std::uint32_t(at[1]) << 8 | std::uint32_t(at[2]) << 16 | std::uint32_t(at[3]) << 24;
}
std::uint16_t ReadU16(const std::byte* at) { return std::uint16_t(std::uint16_t(at[0]) | std::uint16_t(at[1]) << 8); }
bool HasTag(const std::byte* at, const char* tag) { return std::memcmp(at, tag, 4) == 0; }

struct Format
{
    std::uint16_t encoding = 0;
    int channels = 0;
    int frequency = 0;
    int bitsPerSample = 0;
    // Bytes from one frame to the next over all channels; it may exceed the samples' own size when
    // frames are padded.
    int blockAlign = 0;
};

// The plain fields fill 16 bytes, and the byte rate at offset 8 is passed over. The extensible
// form needs its full 40 bytes, with the sub-format at offset 24.
std::optional<Format> ParseFormat(std::span<const std::byte> chunk)
{
    if (chunk.size() < 16) return std::nullopt;
    Format format;
    format.encoding = ReadU16(&chunk[0]);
    format.channels = ReadU16(&chunk[2]);
    format.frequency = int(ReadU32(&chunk[4]));
    format.blockAlign = ReadU16(&chunk[12]);
    format.bitsPerSample = ReadU16(&chunk[14]);
    // The extensible header keeps the real encoding in the first two bytes of its sub-format GUID.
    if (format.encoding == FormatExtensible) {
        if (chunk.size() < 40) return std::nullopt;
        format.encoding = ReadU16(&chunk[24]);
    }
    return format;
}

// Relies on IsSupported having passed: a float that is not 32 bits is read as 64, and the default
// case below is 32-bit PCM. PCM lands in -1 up to just under 1; float samples keep their value,
// even beyond that range.
float DecodeSample(const std::byte* at, const Format& format)
{
    if (format.encoding == FormatFloat) {
        if (format.bitsPerSample == 32) return std::bit_cast<float>(ReadU32(at));
        const std::uint64_t bits = std::uint64_t(ReadU32(at)) | std::uint64_t(ReadU32(at + 4)) << 32;
        return float(std::bit_cast<double>(bits));
    }
    switch (format.bitsPerSample) {
    case 8:
        // 8-bit PCM is unsigned with silence at 128, so 0 gives -1 and 255 gives about 0.992.
        return (float(std::uint8_t(at[0])) - 128.0f) / 128.0f;
    case 16:
        return float(std::int16_t(ReadU16(at))) / 32768.0f;
    case 24: {
        // The 24 bits go into the top three bytes so that the sign bit sits at bit 31: FF FF FF
        // becomes 0xFFFFFF00, which is -256, and shifts back to -1.
        const auto bits = std::uint32_t(at[0]) << 8 | std::uint32_t(at[1]) << 16 | std::uint32_t(at[2]) << 24;
        return float(std::int32_t(bits) >> 8) / 8388608.0f;  // the shift back extends the sign
    }
    default:
        return float(double(std::int32_t(ReadU32(at))) / 2147483648.0);
    }
}

bool IsSupported(const Format& format)
{
    if (format.encoding == FormatPcm)
        return format.bitsPerSample == 8 || format.bitsPerSample == 16 || format.bitsPerSample == 24 ||
               format.bitsPerSample == 32;
    if (format.encoding == FormatFloat) return format.bitsPerSample == 32 || format.bitsPerSample == 64;
    return false;
}

AudioClipPtr Fail(const std::string& name, const std::string& why)
{
    Log::Error("WAVE file '" + name + "' does not load: " + why + ". The clip is none.");
    return nullptr;
}

void PutU32(std::vector<std::byte>& out, std::uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(std::byte(value >> shift));
}
void PutU16(std::vector<std::byte>& out, std::uint16_t value)
{
    out.push_back(std::byte(value));
    out.push_back(std::byte(value >> 8));
}
void PutTag(std::vector<std::byte>& out, const char* tag)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(std::byte(tag[i]));
}
}  // namespace

AudioClipPtr WavFile::Decode(std::string name, std::span<const std::byte> bytes)
{
    if (bytes.size() < 12 || !HasTag(&bytes[0], "RIFF") || !HasTag(&bytes[8], "WAVE"))
        return Fail(name, "no RIFF/WAVE header");

    std::optional<Format> format;
    std::span<const std::byte> data;
    // An empty data chunk and a missing one both leave an empty span; this flag tells them apart.
    bool haveData = false;
    std::size_t at = 12;
    // The condition guarantees a whole chunk header and keeps the subtraction below from wrapping.
    // The padding step may carry the position one past the end, which ends the loop too. Unknown
    // chunks are stepped over, and a repeated chunk replaces the earlier one.
    while (at + 8 <= bytes.size()) {
        const std::byte* header = &bytes[at];
        // Streamed writers leave sizes too big (0xFFFFFFFF); the chunk then ends with the file.
        const std::size_t size = std::min<std::size_t>(ReadU32(header + 4), bytes.size() - at - 8);
        const auto chunk = bytes.subspan(at + 8, size);
        if (HasTag(header, "fmt ")) {
            format = ParseFormat(chunk);
            if (!format) return Fail(name, "short format chunk");
        } else if (HasTag(header, "data")) {
            data = chunk;
            haveData = true;
        }
        at += 8 + size + (size & 1);  // chunks are padded to even sizes
    }
    if (!format) return Fail(name, "no format chunk");
    if (!haveData) return Fail(name, "no data chunk");
    if (!IsSupported(*format))
        return Fail(name, "encoding " + std::to_string(format->encoding) + " with " +
                              std::to_string(format->bitsPerSample) + " bits is not read");
    const int bytesPerSample = format->bitsPerSample / 8;
    // A block smaller than its samples would let the last frame read past the data; 16-bit stereo
    // needs at least 4. The check also rules out a zero divisor below.
    if (format->channels < 1 || format->blockAlign < bytesPerSample * format->channels)
        return Fail(name, "inconsistent block size");

    // Rounds down, so an incomplete last frame is dropped: 10 bytes in blocks of 4 give 2 frames.
    const std::size_t frames = data.size() / std::size_t(format->blockAlign);
    std::vector<float> samples;
    samples.reserve(frames * std::size_t(format->channels));
    for (std::size_t frame = 0; frame < frames; ++frame) {
        const std::byte* base = data.data() + frame * std::size_t(format->blockAlign);
        for (int channel = 0; channel < format->channels; ++channel)
            samples.push_back(DecodeSample(base + channel * bytesPerSample, *format));
    }
    return AudioClip::FromFloat(std::move(name), format->channels, format->frequency, std::move(samples));
}

std::vector<std::byte> WavFile::Encode(int channels, int frequency, std::span<const float> samples)
{
    const auto dataSize = std::uint32_t(samples.size() * 2);
    std::vector<std::byte> out;
    out.reserve(44 + dataSize);
    PutTag(out, "RIFF");
    // The RIFF size leaves out its own tag and size field, hence 44 - 8 = 36. The data size is
    // even, so no padding byte follows.
    PutU32(out, 36 + dataSize);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutU32(out, 16);
    PutU16(out, FormatPcm);
    PutU16(out, std::uint16_t(channels));
    PutU32(out, std::uint32_t(frequency));
    PutU32(out, std::uint32_t(frequency * channels * 2));
    PutU16(out, std::uint16_t(channels * 2));
    PutU16(out, 16);
    PutTag(out, "data");
    PutU32(out, dataSize);
    // Without the clamp 1.5 would scale to 49151 and wrap to a negative sample. The factor 32767
    // maps -1 to -32767, while decoding divides by 32768, so a full-scale sample comes back
    // slightly quieter.
    for (const float sample : samples)
        PutU16(out, std::uint16_t(std::int16_t(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f))));
    return out;
}

std::vector<std::byte> WavFile::Encode(const AudioClip& clip)
{
    return Encode(clip.GetChannels(), clip.GetFrequency(), clip.GetData());
}

bool WavFile::Write(const std::filesystem::path& path, int channels, int frequency, std::span<const float> samples)
{
    const auto bytes = Encode(channels, frequency, samples);
    std::ofstream file(path, std::ios::binary);
    // A stream that failed to open ignores the write and stays failed, so the one test below
    // covers both cases.
    file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (file.good()) return true;
    Log::Error("Could not write the WAVE file " + path.string() + "; nothing was saved.");
    return false;
}

}  // namespace engine
