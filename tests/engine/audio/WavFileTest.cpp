/*
 * Builds WAVE files in memory, byte by byte, and checks what WavFile::Decode makes of them.
 * MakeWav turns a WavSpec and raw sample bytes into a complete file, so a case can alter one
 * header property and leave the others valid. Accepted files are compared as float samples;
 * rejected ones must return null and log both the clip name and the reason. Encode is covered by a
 * round trip through Decode.
 */
#include "engine/audio/WavFile.h"

#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {
using engine::WavFile;
using Bytes = std::vector<std::byte>;

// Writes the low `size` bytes of `value`, lowest first, as RIFF requires: 8000 (0x1F40) with size
// 2 becomes 40 1F. Size may not exceed 4, since shifting a 32-bit value further is undefined.
void Put(Bytes& out, std::uint32_t value, int size)
{
    for (int i = 0; i < size; ++i)
        out.push_back(std::byte(value >> (8 * i)));
}
// Chunk tags are exactly four characters without a terminator, which is why "fmt " carries a
// trailing space.
void Put(Bytes& out, const char* tag)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(std::byte(tag[i]));
}

// The defaults describe plain 16-bit mono PCM. Many cases fill this by position, such as {1, 16,
// 2}, so reordering the fields changes their meaning.
struct WavSpec
{
    // WAVE format code: 1 is integer PCM, 3 is IEEE float.
    std::uint16_t encoding = 1;
    int bits = 16;
    int channels = 1;
    bool extensible = false;
    bool oddChunkFirst = false;
    bool withFormat = true;
    bool withData = true;
};

// A WAVE file around `payload`, with the header fields `spec` asks for.
Bytes MakeWav(const WavSpec& spec, const Bytes& payload)
{
    // Collected separately because the RIFF header needs its length, which counts everything from
    // "WAVE" on but not the 8 header bytes.
    Bytes body;
    Put(body, "WAVE");
    if (spec.oddChunkFirst) {
        Put(body, "LIST");
        // The size says 3 although 4 bytes follow: RIFF pads chunks to an even length without
        // counting the pad. A reader that skips only 3 would look for the next tag one byte early.
        Put(body, 3, 4);
        Put(body, 0x616263, 3);
        body.push_back(std::byte{0});  // pad byte
    }
    if (spec.withFormat) {
        Put(body, "fmt ");
        // The basic layout has 16 bytes; the extensible one adds 2 + 2 + 4 + 16 = 24.
        Put(body, spec.extensible ? 40 : 16, 4);
        // 0xFFFE only announces the extensible layout; the real encoding then stands in the
        // sub-format below.
        Put(body, spec.extensible ? 0xFFFE : spec.encoding, 2);
        Put(body, std::uint32_t(spec.channels), 2);
        Put(body, 8000, 4);
        Put(body, std::uint32_t(8000 * spec.channels * spec.bits / 8), 4);
        // Bytes per frame: 16-bit stereo gives 2 * 16 / 8 = 4.
        Put(body, std::uint32_t(spec.channels * spec.bits / 8), 2);
        Put(body, std::uint32_t(spec.bits), 2);
        if (spec.extensible) {
            // Counts the bytes still to come: 2 for valid bits, 4 for the channel mask and 16 for
            // the GUID.
            Put(body, 22, 2);
            Put(body, std::uint32_t(spec.bits), 2);
            Put(body, 0, 4);
            Put(body, spec.encoding, 2);  // the sub-format GUID starts with the encoding
            for (int i = 0; i < 14; ++i)
                body.push_back(std::byte{0});
        }
    }
    if (spec.withData) {
        Put(body, "data");
        Put(body, std::uint32_t(payload.size()), 4);
        body.insert(body.end(), payload.begin(), payload.end());
    }
    Bytes file;
    Put(file, "RIFF");
    Put(file, std::uint32_t(body.size()), 4);
    file.insert(file.end(), body.begin(), body.end());
    return file;
}

// Same byte order as Put, but 64 bits wide so that a float64 bit pattern fits.
Bytes Samples(std::initializer_list<std::uint64_t> values, int bytes)
{
    Bytes out;
    for (const std::uint64_t value : values)
        for (int i = 0; i < bytes; ++i)
            out.push_back(std::byte(value >> (8 * i)));
    return out;
}

struct DecodeCase
{
    const char* label;
    WavSpec spec;
    Bytes payload;
    std::vector<float> expected;
};

class WavDecodeTest : public ::testing::TestWithParam<DecodeCase>
{};

TEST_P(WavDecodeTest, ReadsSamplesAsFloats)
{
    const auto& param = GetParam();
    const auto clip = WavFile::Decode(param.label, MakeWav(param.spec, param.payload));
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->GetChannels(), param.spec.channels);
    EXPECT_EQ(clip->GetFrequency(), 8000);
    // Counts samples over all channels, not frames, and stops the test before the loop could index
    // past the clip.
    ASSERT_EQ(clip->GetData().size(), param.expected.size());
    for (std::size_t i = 0; i < param.expected.size(); ++i)
        EXPECT_NEAR(clip->GetData()[i], param.expected[i], 1e-6f) << "sample " << i;
}

// 8-bit audio is unsigned around 128, so 0xC0 gives 64 / 128 = 0.5. Wider integers are signed:
// 0xC00000 in 24 bits is -4194304 / 8388608 = -0.5. The partial case has three samples for two
// channels, so the unpaired third is dropped.
INSTANTIATE_TEST_SUITE_P(
    Wav, WavDecodeTest,
    ::testing::Values(DecodeCase{"pcm8", {1, 8}, Samples({0x00, 0x80, 0xC0}, 1), {-1.0f, 0.0f, 0.5f}},
                      DecodeCase{"pcm16", {1, 16}, Samples({0x8000, 0x0000, 0x4000}, 2), {-1.0f, 0.0f, 0.5f}},
                      DecodeCase{"pcm24", {1, 24}, Samples({0x800000, 0xC00000, 0x400000}, 3), {-1.0f, -0.5f, 0.5f}},
                      DecodeCase{"pcm32", {1, 32}, Samples({0x80000000, 0x40000000}, 4), {-1.0f, 0.5f}},
                      DecodeCase{"float32", {3, 32}, Samples({0x3F000000, 0xBF800000}, 4), {0.5f, -1.0f}},
                      DecodeCase{"float64", {3, 64}, Samples({0x3FE0000000000000}, 8), {0.5f}},
                      DecodeCase{"stereo", {1, 16, 2}, Samples({0x4000, 0xC000, 0, 0}, 2), {0.5f, -0.5f, 0.0f, 0.0f}},
                      DecodeCase{"extensible", {1, 16, 1, true}, Samples({0x4000}, 2), {0.5f}},
                      DecodeCase{"odd chunk before format", {1, 16, 1, false, true}, Samples({0x4000}, 2), {0.5f}},
                      DecodeCase{"partial last frame", {1, 16, 2}, Samples({0x4000, 0x4000, 0x4000}, 2), {0.5f, 0.5f}}),
    [](const auto& info) {
        // GoogleTest allows only letters, digits and underscores in these names, and they must
        // stay unique after the replacement.
        std::string name = info.param.label;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

TEST(Wav, EncodeThenDecodeKeepsTheClip)
{
    const auto clip = engine::AudioClip::FromFloat("round", 2, 22050, {0.0f, 0.25f, -0.5f, 1.0f, -1.0f, 0.125f});
    const auto back = WavFile::Decode("round", WavFile::Encode(*clip));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetChannels(), 2);
    EXPECT_EQ(back->GetFrequency(), 22050);
    ASSERT_EQ(back->GetFrameCount(), 3u);
    // The margin is two 16-bit steps (2 / 32768), leaving room for quantising and for +1.0, which
    // signed 16-bit PCM cannot hold exactly.
    for (std::size_t i = 0; i < 6; ++i)
        EXPECT_NEAR(back->GetData()[i], clip->GetData()[i], 1.0f / 16384) << i;
}

TEST(Wav, DataChunkLongerThanTheFileEndsWithTheFile)
{
    Bytes file = MakeWav({}, Samples({0x4000, 0x4000}, 2));
    const std::size_t sizeField = file.size() - 4 - 4;  // the data chunk's size sits before its two samples
    // Declares 0xFFFFFFFF bytes of data; the decoder must stop at the end of the file and keep
    // both samples.
    for (int i = 0; i < 4; ++i)
        file[sizeField + std::size_t(i)] = std::byte{0xFF};
    const auto clip = WavFile::Decode("streamed", file);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->GetFrameCount(), 2u);
}

struct BadCase
{
    const char* label;
    Bytes file;
    const char* reason;
};

class WavRejectTest : public ::testing::TestWithParam<BadCase>
{};

TEST_P(WavRejectTest, GivesNoneWithAnErrorLine)
{
    testing_support::LogCapture log;
    EXPECT_EQ(WavFile::Decode("Audio/bad", GetParam().file), nullptr);
    EXPECT_TRUE(log.HasError("Audio/bad"));
    EXPECT_TRUE(log.HasError(GetParam().reason)) << (log.Errors().empty() ? "" : log.Errors()[0]);
}

// Each header case spoils one property, so the logged reason identifies it. Five channels get five
// samples, a whole frame, leaving the channel count as the only objection.
INSTANTIATE_TEST_SUITE_P(
    Wav, WavRejectTest,
    ::testing::Values(BadCase{"empty", {}, "no RIFF/WAVE header"},
                      BadCase{"text", Samples({0x20746F6E}, 4), "no RIFF/WAVE header"},
                      BadCase{"no format", MakeWav({.withFormat = false}, Samples({1}, 2)), "no format chunk"},
                      BadCase{"no data", MakeWav({.withData = false}, {}), "no data chunk"},
                      BadCase{"adpcm", MakeWav({.encoding = 2, .bits = 4}, Samples({1}, 2)), "encoding 2"},
                      BadCase{"12 bit", MakeWav({.bits = 12}, Samples({1}, 2)), "12 bits"},
                      BadCase{"no channels", MakeWav({.channels = 0}, Samples({1}, 2)), "inconsistent"},
                      BadCase{"five channels", MakeWav({.channels = 5}, Samples({1, 1, 1, 1, 1}, 2)), "5 channels"}),
    [](const auto& info) {
        // Replacing spaces is enough for these labels; one with other punctuation would need the
        // wider test used for the decode cases.
        std::string name = info.param.label;
        for (char& c : name)
            if (c == ' ') c = '_';
        return name;
    });

}  // namespace
