/*
 * Turns colours into bytes and text and back. Float channels become bytes through one rounding
 * helper, which the Color32 constructor and both hex writers share, so they agree on each value.
 * Parsing splits on a leading '#': hex digits go to the digit reader, other text to a table of
 * names, and text that fits neither gives an empty result.
 */
#include "engine/core/Color.h"

#include <array>
#include <cctype>

namespace engine {
namespace {

// Clamping comes before the cast, so 1.2 gives 255 instead of wrapping. 0.5 gives 127.5, which
// rounds to 128.
std::uint8_t ToByte(float channel)
{
    return static_cast<std::uint8_t>(Mathf::RoundToInt(Mathf::Clamp01(channel) * 255.0f));
}

// Truncates like a byte cast; unclamped t past the ends saturates instead of wrapping.
std::uint8_t LerpByte(std::uint8_t a, std::uint8_t b, float t)
{
    // The bytes promote to int, so b - a may be negative when fading down. From 0 to 255 at t =
    // 0.5 this is 127.5, cut to 127.
    const float value = static_cast<float>(a) + static_cast<float>(b - a) * t;
    return static_cast<std::uint8_t>(Mathf::Clamp(value, 0.0f, 255.0f));
}

struct NamedColor
{
    std::string_view name;
    Color32 value;
};

// Searched in order by whole name. "green" is half-bright here while Color::Green() is full, which
// this table calls "lime".
constexpr std::array<NamedColor, 23> NamedColors = {{
    {"red", {255, 0, 0, 255}},       {"cyan", {0, 255, 255, 255}},        {"blue", {0, 0, 255, 255}},
    {"darkblue", {0, 0, 160, 255}},  {"lightblue", {173, 216, 230, 255}}, {"purple", {128, 0, 128, 255}},
    {"yellow", {255, 255, 0, 255}},  {"lime", {0, 255, 0, 255}},          {"fuchsia", {255, 0, 255, 255}},
    {"white", {255, 255, 255, 255}}, {"silver", {192, 192, 192, 255}},    {"grey", {128, 128, 128, 255}},
    {"gray", {128, 128, 128, 255}},  {"black", {0, 0, 0, 255}},           {"orange", {255, 165, 0, 255}},
    {"brown", {165, 42, 42, 255}},   {"maroon", {128, 0, 0, 255}},        {"green", {0, 128, 0, 255}},
    {"olive", {128, 128, 0, 255}},   {"navy", {0, 0, 128, 255}},          {"teal", {0, 128, 128, 255}},
    {"aqua", {0, 255, 255, 255}},    {"magenta", {255, 0, 255, 255}},
}};

int HexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The casts to unsigned char matter: std::tolower is undefined for negative char values.
bool EqualsIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

// Digits after '#': 3 or 4 single-digit channels, or 6 or 8 two-digit channels.
std::optional<Color32> ParseHex(std::string_view digits)
{
    const std::size_t n = digits.size();
    if (n != 3 && n != 4 && n != 6 && n != 8) return std::nullopt;
    const std::size_t width = n <= 4 ? 1 : 2;
    // Alpha starts opaque and stays so when only three channels are given.
    std::array<std::uint8_t, 4> channels = {0, 0, 0, 255};
    for (std::size_t channel = 0; channel * width < n; ++channel) {
        int value = 0;
        for (std::size_t k = 0; k < width; ++k) {
            const int digit = HexDigit(digits[channel * width + k]);
            if (digit < 0) return std::nullopt;
            value = value * 16 + digit;
        }
        // Multiplying by 17 repeats the digit: "8" becomes 8 * 17 = 136, the same as "88".
        channels[channel] = static_cast<std::uint8_t>(width == 1 ? value * 17 : value);
    }
    return Color32(channels[0], channels[1], channels[2], channels[3]);
}

// Each byte gives two digits, high half first, so 5 becomes "05" and the width stays fixed.
std::string Hex(std::initializer_list<std::uint8_t> bytes)
{
    static constexpr char Digits[] = "0123456789ABCDEF";
    std::string text;
    for (const std::uint8_t byte : bytes) {
        text += Digits[byte >> 4];
        text += Digits[byte & 15];
    }
    return text;
}

}  // namespace

Color32::Color32(Color c) : r(ToByte(c.r)), g(ToByte(c.g)), b(ToByte(c.b)), a(ToByte(c.a)) {}

Color32 Color32::LerpUnclamped(Color32 a, Color32 b, float t)
{
    return {LerpByte(a.r, b.r, t), LerpByte(a.g, b.g, t), LerpByte(a.b, b.b, t), LerpByte(a.a, b.a, t)};
}

std::optional<Color> ColorUtility::TryParseHtmlString(std::string_view text)
{
    // This must precede front(), which is undefined on an empty view.
    if (text.empty()) return std::nullopt;
    if (text.front() == '#') {
        const std::optional<Color32> parsed = ParseHex(text.substr(1));
        if (!parsed) return std::nullopt;
        return Color(*parsed);
    }
    for (const NamedColor& named : NamedColors)
        if (EqualsIgnoringCase(named.name, text)) return Color(named.value);
    return std::nullopt;
}

// Alpha is dropped. (1, 0.5, 0) gives "FF8000".
std::string ColorUtility::ToHtmlStringRGB(Color color)
{
    const Color32 c(color);
    return Hex({c.r, c.g, c.b});
}

std::string ColorUtility::ToHtmlStringRGBA(Color color)
{
    const Color32 c(color);
    return Hex({c.r, c.g, c.b, c.a});
}

}  // namespace engine
