/*
 * Turns text with bold, italic, size and color tags into plain characters, each with a style index
 * and its offset in the source. Parse decodes the UTF-8, FindTags collects everything spelled like
 * a valid tag, and MatchTags marks the ones that form pairs. Unpaired tags are dropped from the
 * list, so their characters are copied as ordinary text. A last pass over the characters skips the
 * paired tags and keeps a stack of styles, whose top applies to the characters that follow.
 */
#include "engine/text/RichText.h"

#include "engine/text/Utf8.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace engine::text {
namespace {

enum class TagKind
{
    Bold,
    Italic,
    Size,
    Color
};

struct Tag
{
    TagKind kind = TagKind::Bold;
    bool closing = false;
    std::uint32_t begin = 0;  // characters [begin, end) spell the tag, brackets included
    std::uint32_t end = 0;
    int size = 0;
    Color32 color;
    // Set by MatchTags; a tag still unmatched after it is shown as text.
    bool matched = false;
};

struct NamedColor
{
    std::string_view name;
    Color32 color;
};

// Names are in lower case, though EqualsIgnoreCase accepts them in either case. Each color is red,
// green, blue, alpha.
constexpr std::array<NamedColor, 22> NamedColors{{
    {"aqua", {0, 255, 255, 255}},        {"black", {0, 0, 0, 255}},      {"blue", {0, 0, 255, 255}},
    {"brown", {165, 42, 42, 255}},       {"cyan", {0, 255, 255, 255}},   {"darkblue", {0, 0, 160, 255}},
    {"fuchsia", {255, 0, 255, 255}},     {"green", {0, 128, 0, 255}},    {"grey", {128, 128, 128, 255}},
    {"lightblue", {173, 216, 230, 255}}, {"lime", {0, 255, 0, 255}},     {"magenta", {255, 0, 255, 255}},
    {"maroon", {128, 0, 0, 255}},        {"navy", {0, 0, 128, 255}},     {"olive", {128, 128, 0, 255}},
    {"orange", {255, 165, 0, 255}},      {"purple", {128, 0, 128, 255}}, {"red", {255, 0, 0, 255}},
    {"silver", {192, 192, 192, 255}},    {"teal", {0, 128, 128, 255}},   {"white", {255, 255, 255, 255}},
    {"yellow", {255, 255, 0, 255}},
}};

char32_t Lower(char32_t c) { return (c >= 'A' && c <= 'Z') ? c + ('a' - 'A') : c; }

bool EqualsIgnoreCase(std::u32string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != static_cast<char32_t>(Lower(static_cast<unsigned char>(b[i])))) return false;
    return true;
}

// Tag values are ASCII; anything else makes the tag literal.
std::optional<std::string> AsciiValue(std::u32string_view value)
{
    // Strips one pair of equal quotes, so "red" in double or single quotes reads as red. A lone or
    // mismatched quote stays in the value.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    std::string out;
    for (char32_t c : value) {
        // Spaces and control characters are refused as well, so a value with a blank in it makes
        // the tag literal.
        if (c >= 0x80 || c <= 0x20) return std::nullopt;
        out.push_back(static_cast<char>(c));
    }
    return out;
}

std::optional<int> ParseSize(std::string_view value)
{
    int size = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), size);
    // The number must fill the whole value: "12px" stops early and is refused, as are zero,
    // negative numbers, an empty value and one too large for an int.
    if (error != std::errc() || end != value.data() + value.size() || size <= 0) return std::nullopt;
    return size;
}

// Reads the tag spelled by body (the characters between '<' and '>').
std::optional<Tag> ReadTag(std::u32string_view body)
{
    Tag tag;
    if (!body.empty() && body.front() == '/') {
        tag.closing = true;
        body.remove_prefix(1);
    }
    const std::size_t equals = body.find('=');
    // Without an equals sign, find returns npos and substr takes the whole body as the name.
    const std::u32string_view name = body.substr(0, equals);
    const bool hasValue = equals != std::u32string_view::npos;
    if (hasValue && tag.closing) return std::nullopt;

    if (EqualsIgnoreCase(name, "b") || EqualsIgnoreCase(name, "i")) {
        if (hasValue) return std::nullopt;
        tag.kind = EqualsIgnoreCase(name, "b") ? TagKind::Bold : TagKind::Italic;
        return tag;
    }
    const bool isSize = EqualsIgnoreCase(name, "size");
    if (!isSize && !EqualsIgnoreCase(name, "color")) return std::nullopt;
    tag.kind = isSize ? TagKind::Size : TagKind::Color;
    // A closing size or color tag has no value, so it is complete here, before a value is
    // required.
    if (tag.closing) return tag;
    if (!hasValue) return std::nullopt;
    const std::optional<std::string> value = AsciiValue(body.substr(equals + 1));
    if (!value) return std::nullopt;
    if (isSize) {
        const std::optional<int> size = ParseSize(*value);
        if (!size) return std::nullopt;
        tag.size = *size;
    } else {
        const std::optional<Color32> color = RichText::ParseColor(*value);
        if (!color) return std::nullopt;
        tag.color = *color;
    }
    return tag;
}

std::vector<Tag> FindTags(std::u32string_view text)
{
    std::vector<Tag> tags;
    std::size_t i = 0;
    while ((i = text.find('<', i)) != std::u32string_view::npos) {
        // A tag ends at the first '>' even inside quotes, as quotes mean nothing at this stage.
        const std::size_t close = text.find_first_of(U"<>", i + 1);
        if (close == std::u32string_view::npos) break;
        if (text[close] == '<') {
            i = close;  // "a < b <b>x</b>": the first '<' is plain text
            continue;
        }
        if (std::optional<Tag> tag = ReadTag(text.substr(i + 1, close - i - 1))) {
            tag->begin = static_cast<std::uint32_t>(i);
            tag->end = static_cast<std::uint32_t>(close + 1);
            tags.push_back(*tag);
        }
        // Steps past the '>' whether or not the tag was valid; an invalid one simply stays out of
        // the list.
        i = close + 1;
    }
    return tags;
}

// Pairs each closing tag with the nearest open tag of its kind; open tags skipped over stay literal.
void MatchTags(std::vector<Tag>& tags)
{
    std::vector<std::size_t> open;
    for (std::size_t t = 0; t < tags.size(); ++t) {
        if (!tags[t].closing) {
            open.push_back(t);
            continue;
        }
        // Searching from the back finds the innermost open tag of the kind.
        const auto found =
            std::find_if(open.rbegin(), open.rend(), [&](std::size_t o) { return tags[o].kind == tags[t].kind; });
        if (found == open.rend()) continue;
        tags[*found].matched = true;
        tags[t].matched = true;
        // Removes the matched tag and the ones opened after it; next(found).base() is the forward
        // iterator to the matched element itself. In "<b><i>x</b></i>" the closing b removes both,
        // so the i tags stay literal. This leaves the matched tags properly nested, which Parse
        // relies on when it pops its stack.
        open.erase(std::next(found).base(), open.end());
    }
}

std::uint16_t Intern(std::vector<TextStyle>& styles, const TextStyle& style)
{
    // Equal styles share one entry, so returning to an earlier style reuses its index.
    const auto found = std::find(styles.begin(), styles.end(), style);
    if (found != styles.end()) return static_cast<std::uint16_t>(found - styles.begin());
    styles.push_back(style);
    return static_cast<std::uint16_t>(styles.size() - 1);
}

TextStyle Apply(TextStyle style, const Tag& tag)
{
    switch (tag.kind) {
    case TagKind::Bold:
        style.bold = true;
        break;
    case TagKind::Italic:
        style.italic = true;
        break;
    case TagKind::Size:
        style.size = tag.size;
        break;
    case TagKind::Color:
        style.color = tag.color;
        break;
    }
    return style;
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    // -1 marks a character that is no hex digit; ParseColor then rejects the whole value.
    return -1;
}

}  // namespace

std::optional<Color32> RichText::ParseColor(std::string_view value)
{
    if (!value.empty() && value.front() == '#') {
        const std::string_view hex = value.substr(1);
        if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
        // Alpha starts at 255, so six digits give an opaque color and eight replace it. "#ff8000"
        // becomes 255, 128, 0, 255, with "80" read as 8 * 16 + 0.
        std::array<std::uint8_t, 4> channels{0, 0, 0, 255};
        for (std::size_t c = 0; c < hex.size() / 2; ++c) {
            const int high = HexDigit(hex[2 * c]);
            const int low = HexDigit(hex[2 * c + 1]);
            if (high < 0 || low < 0) return std::nullopt;
            channels[c] = static_cast<std::uint8_t>(high * 16 + low);
        }
        return Color32{channels[0], channels[1], channels[2], channels[3]};
    }
    // Widened because EqualsIgnoreCase takes the decoded character type on its left side.
    std::u32string wide(value.begin(), value.end());
    for (const NamedColor& named : NamedColors)
        if (EqualsIgnoreCase(wide, named.name)) return named.color;
    return std::nullopt;
}

StyledText RichText::Parse(std::string_view utf8, bool richText)
{
    DecodedText decoded = DecodeUtf8(utf8);
    StyledText result;
    // Index 0 is the default style, used by text outside all tags and by the whole text when rich
    // text is off.
    result.styles.push_back(TextStyle{});
    if (!richText) {
        result.characters = std::move(decoded.characters);
        result.sourceOffsets = std::move(decoded.offsets);
        result.styleIndex.assign(result.characters.size(), 0);
        return result;
    }

    std::vector<Tag> tags = FindTags(decoded.characters);
    MatchTags(tags);
    // Keeps the text order, so the loop below needs just one index to find the next tag.
    std::erase_if(tags, [](const Tag& tag) { return !tag.matched; });

    result.characters.reserve(decoded.characters.size());
    result.sourceOffsets.reserve(decoded.characters.size());
    result.styleIndex.reserve(decoded.characters.size());
    // The bottom entry is never popped, because each closing tag left in the list has its opening
    // tag before it.
    std::vector<TextStyle> stack{TextStyle{}};
    std::uint16_t current = 0;
    std::size_t nextTag = 0;
    for (std::uint32_t i = 0; i < decoded.characters.size();) {
        if (nextTag < tags.size() && tags[nextTag].begin == i) {
            const Tag& tag = tags[nextTag++];
            if (tag.closing)
                stack.pop_back();
            else
                stack.push_back(Apply(stack.back(), tag));
            // Interned at each tag, even if no character follows, so styles may hold entries no
            // character uses. In "a<b>x</b>c" the indices are 0, 1, 0.
            current = Intern(result.styles, stack.back());
            i = tag.end;
            continue;
        }
        result.characters.push_back(decoded.characters[i]);
        // Offsets refer to the source with its tags: for "a<b>x</b>" they are 0 for a and 4 for x.
        result.sourceOffsets.push_back(decoded.offsets[i]);
        result.styleIndex.push_back(current);
        ++i;
    }
    return result;
}

}  // namespace engine::text
