#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/core/Resources.h"

#include <memory>
#include <string_view>

// Lets the resource store serve clips by path ("Audio/click"), so game code loads them like any other asset and
// says itself what is missing.
template <>
struct engine::ResourceLoader<const engine::AudioClip>
{
    // None, without a line of its own, when no recording or preset is at the path.
    static std::shared_ptr<const engine::AudioClip> Load(std::string_view path);
};
