#pragma once
#include "engine/text/TextTypes.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::text {

/// What the tags around a character ask for; unset fields leave the text's own setting.
struct TextStyle
{
    std::optional<Color32> color;
    bool bold = false;
    bool italic = false;
    int size = 0;  // 0: the text's own font size

    friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

/// A text with its markup taken out: one style per character.
struct StyledText
{
    std::u32string characters;
    std::vector<std::uint32_t> sourceOffsets;  // byte offset of each character in the source text
    std::vector<std::uint16_t> styleIndex;     // per character, into styles
    std::vector<TextStyle> styles;             // styles[0] is the untagged style
};

/// The rich-text markup of UI texts: <b>, <i>, <size=N>, <color=#RRGGBB>, <color=#RRGGBBAA>, <color=name>, tag
/// names in any case. A tag only counts when its closing tag follows in the right nesting; an unclosed tag, a stray
/// closing tag, a bad value or an unknown tag stays in the text as written.
class RichText
{
public:
    static StyledText Parse(std::string_view utf8, bool richText = true);
    /// "#RRGGBB", "#RRGGBBAA" or a colour name ("red", "lightblue", ...), any case.
    static std::optional<Color32> ParseColor(std::string_view value);
};

}  // namespace engine::text
