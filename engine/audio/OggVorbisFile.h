#pragma once
#include "engine/audio/AudioClip.h"

#include <cstddef>
#include <span>
#include <string>

namespace engine {

/// OGG/Vorbis reading through libvorbisfile: the whole stream is decoded into one clip.
class OggVorbisFile
{
public:
    /// None, with an error line naming `name`, when the data is not a mono or stereo Vorbis stream.
    static AudioClipPtr Decode(std::string name, std::span<const std::byte> bytes);
};

}  // namespace engine
