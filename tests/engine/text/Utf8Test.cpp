#include "engine/text/Utf8.h"

#include <gtest/gtest.h>

namespace {

using engine::text::DecodeUtf8;

TEST(Utf8, DecodesEveryLengthWithItsByteOffsets)
{
    const auto decoded = DecodeUtf8("a\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80");  // a é 中 😀
    EXPECT_EQ(decoded.characters, (std::u32string{U'a', 0xE9, 0x4E2D, 0x1F600}));
    EXPECT_EQ(decoded.offsets, (std::vector<std::uint32_t>{0, 1, 3, 6}));
    EXPECT_EQ(engine::text::EncodeUtf8(decoded.characters), "a\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80");
}

TEST(Utf8, ReplacesMalformedBytesOneByOne)
{
    struct Case
    {
        std::string bytes;
        std::u32string expected;
    };
    const Case cases[] = {
        {"\xE4\xB8", U"\uFFFD\uFFFD"},  // cut short at the end
        {"\xE4"
         "a",
         U"\uFFFDa"},                             // cut short by a new character
        {"\xC0\xAF", U"\uFFFD\uFFFD"},            // overlong '/'
        {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},  // a surrogate
        {"\x80z", U"\uFFFDz"},                    // a lone continuation byte
    };
    for (const Case& c : cases)
        EXPECT_EQ(DecodeUtf8(c.bytes).characters, c.expected) << testing::PrintToString(c.bytes);
}

}  // namespace
