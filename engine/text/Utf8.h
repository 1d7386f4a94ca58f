#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine::text {

/// Characters of a UTF-8 text with the byte offset each starts at. Malformed bytes read as U+FFFD, one per byte,
/// so that a bad string still shows where it breaks.
struct DecodedText
{
    std::u32string characters;
    std::vector<std::uint32_t> offsets;
};

DecodedText DecodeUtf8(std::string_view utf8);
std::string EncodeUtf8(std::u32string_view characters);

}  // namespace engine::text
