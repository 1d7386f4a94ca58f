/*
 * Decodes an in-memory Ogg/Vorbis stream into interleaved float samples and makes one clip from
 * them. The library pulls its bytes through three callbacks that move a read position over the
 * caller's span. Decode opens the stream, takes the layout from its header, then reads blocks
 * until the end. Its own failures go through Fail, which logs the name and the reason and gives a
 * null clip.
 */
#include "engine/audio/OggVorbisFile.h"

#include "engine/core/Log.h"

#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace engine {
namespace {
struct MemoryStream
{
    std::span<const std::byte> bytes;
    std::size_t at = 0;
};

std::size_t ReadStream(void* out, std::size_t size, std::size_t count, void* source)
{
    auto& stream = *static_cast<MemoryStream*>(source);
    if (size == 0) return 0;
    // Whole items only, as fread counts them: with 100 bytes left and 8500 items of size 1 asked
    // for, 100 are copied. The next call gives 0, which the library takes as the end.
    const std::size_t items = std::min(count, (stream.bytes.size() - stream.at) / size);
    std::memcpy(out, stream.bytes.data() + stream.at, items * size);
    stream.at += items * size;
    return items;
}

int SeekStream(void* source, ogg_int64_t offset, int whence)
{
    auto& stream = *static_cast<MemoryStream*>(source);
    const auto size = ogg_int64_t(stream.bytes.size());
    ogg_int64_t target = offset;
    if (whence == SEEK_CUR)
        target += ogg_int64_t(stream.at);
    else if (whence == SEEK_END)
        target += size;
    // The end itself is a valid target; a refused seek leaves the position where it was.
    if (target < 0 || target > size) return -1;
    stream.at = std::size_t(target);
    return 0;
}

long TellStream(void* source) { return long(static_cast<MemoryStream*>(source)->at); }

// Owns the decoder state so that every return path clears it.
class Decoder
{
public:
    ~Decoder()
    {
        if (open) ov_clear(&file);
    }
    int Open(MemoryStream& stream)
    {
        // No close callback: the stream belongs to the caller, so ov_clear has nothing to close.
        const ov_callbacks callbacks{ReadStream, SeekStream, nullptr, TellStream};
        const int result = ov_open_callbacks(&stream, &file, nullptr, 0, callbacks);
        open = result == 0;
        return result;
    }
    OggVorbis_File file{};

private:
    bool open = false;
};

AudioClipPtr Fail(const std::string& name, const std::string& why)
{
    Log::Error("OGG file '" + name + "' does not load: " + why + ". The clip is none.");
    return nullptr;
}
}  // namespace

AudioClipPtr OggVorbisFile::Decode(std::string name, std::span<const std::byte> bytes)
{
    MemoryStream stream{bytes};
    Decoder decoder;
    if (decoder.Open(stream) != 0) return Fail(name, "not an OGG/Vorbis stream");
    const vorbis_info* info = ov_info(&decoder.file, -1);
    if (!info) return Fail(name, "no stream header");
    const int channels = info->channels;
    const int frequency = int(info->rate);

    std::vector<float> samples;
    // Negative when the library cannot tell the length. It only sizes the reservation; the loop
    // below finds the real end.
    const ogg_int64_t total = ov_pcm_total(&decoder.file, -1);
    if (total > 0) samples.reserve(std::size_t(total) * std::size_t(channels));
    int section = 0;
    for (;;) {
        float** pcm = nullptr;
        const long frames = ov_read_float(&decoder.file, &pcm, 4096, &section);
        if (frames == 0) break;
        // OV_HOLE is negative too, so it must be tested before the general error case.
        if (frames == OV_HOLE) continue;  // a gap in the stream: decoding goes on after it
        if (frames < 0) return Fail(name, "corrupt stream data");
        // Chained streams may change layout; a clip has one.
        if (const vorbis_info* current = ov_info(&decoder.file, section); current && current->channels != channels)
            return Fail(name, "the channel count changes inside the stream");
        // The library hands out one array per channel; a stereo clip wants left, right, left,
        // right.
        for (long frame = 0; frame < frames; ++frame)
            for (int channel = 0; channel < channels; ++channel)
                samples.push_back(pcm[channel][frame]);
    }
    return AudioClip::FromFloat(std::move(name), channels, frequency, std::move(samples));
}

}  // namespace engine
