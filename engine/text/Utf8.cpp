/*
 * Converts between UTF-8 bytes and code points, putting U+FFFD in place of whatever is invalid in
 * either direction. Decoding also records where each character began, so a character index can be
 * traced back to its byte. Malformed bytes are not kept, so encoding a decoded text restores the
 * input only if it was valid.
 */
#include "engine/text/Utf8.h"

namespace engine::text {
namespace {

constexpr char32_t Replacement = 0xFFFD;

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Length of the sequence a lead byte opens, 0 when it cannot open one.
int SequenceLength(unsigned char lead)
{
    // What falls through to 0 is 0x80 to 0xBF (continuations), 0xC0 and 0xC1 (only overlong forms)
    // and 0xF5 upwards (past U+10FFFF).
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

}  // namespace

DecodedText DecodeUtf8(std::string_view utf8)
{
    DecodedText result;
    // Each character uses at least one byte, so the byte count is enough room.
    result.characters.reserve(utf8.size());
    result.offsets.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        const int length = SequenceLength(lead);
        char32_t decoded = Replacement;
        int consumed = 1;
        if (length == 1) {
            decoded = lead;
        } else if (length > 1 && i + length <= utf8.size()) {
            // Keeps the lead's payload bits: for length 3 the mask is 0x0F. E2 82 AC gives 0x2,
            // then 0x82, then 0x20AC.
            char32_t value = lead & (0xFF >> (length + 1));
            bool valid = true;
            for (int k = 1; k < length && valid; ++k) {
                const auto next = static_cast<unsigned char>(utf8[i + k]);
                valid = IsContinuation(next);
                value = (value << 6) | (next & 0x3F);
            }
            // Overlong forms, surrogates and values past U+10FFFF are as bad as a broken sequence.
            constexpr char32_t minimum[] = {0, 0, 0x80, 0x800, 0x10000};
            // E0 80 80 decodes to 0, below the minimum of 0x800 for three bytes, so it is refused
            // and read as three replacements.
            if (valid && value >= minimum[length] && value <= 0x10FFFF && (value < 0xD800 || value > 0xDFFF)) {
                decoded = value;
                consumed = length;
            }
        }
        result.characters.push_back(decoded);
        result.offsets.push_back(static_cast<std::uint32_t>(i));
        // After a failure only the lead is skipped, so a valid character right behind it is still
        // found.
        i += consumed;
    }
    return result;
}

std::string EncodeUtf8(std::u32string_view characters)
{
    std::string out;
    out.reserve(characters.size());
    for (char32_t c : characters) {
        // Done before the length is chosen, so the replacement is written as a normal three-byte
        // character.
        if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = Replacement;
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            // U+00E9 becomes C3 A9: the top bits go in the lead, the low six in the continuation.
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

}  // namespace engine::text
