/*
 * Encodes a sine in memory with libvorbis and libogg, decodes it with OggVorbisFile and compares
 * format, length and loudness, so no sound file is needed. Damaged input must give a null clip and
 * an error that names it.
 */
#include "engine/audio/OggVorbisFile.h"

#include "tests/support/LogCapture.h"

#include <vorbis/vorbisenc.h>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace {
using Bytes = std::vector<std::byte>;

// Copies the bytes, because a page only points into the ogg stream's own buffers and the next call
// on the stream may overwrite them.
void Append(Bytes& out, const unsigned char* data, long size)
{
    const auto* bytes = reinterpret_cast<const std::byte*>(data);
    out.insert(out.end(), bytes, bytes + size);
}

// A sine of `frames` frames as an OGG/Vorbis stream, encoded in memory.
Bytes EncodeSine(int channels, int rate, long frames)
{
    vorbis_info info;
    vorbis_info_init(&info);
    // EXPECT rather than ASSERT, since ASSERT returns without a value and this function has to
    // return bytes.
    EXPECT_EQ(vorbis_encode_init_vbr(&info, channels, rate, 0.4f), 0);
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 7);

    Bytes out;
    ogg_page page;
    ogg_packet header, commentPacket, codePacket;
    // A Vorbis stream must begin with these three packets in this order: identification, comment,
    // codebooks.
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentPacket, &codePacket);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentPacket);
    ogg_stream_packetin(&stream, &codePacket);
    // Flush forces the headers out even if a page is not full, so that the audio starts on a new
    // page as the format requires.
    while (ogg_stream_flush(&stream, &page)) {
        Append(out, page.header, page.header_len);
        Append(out, page.body, page.body_len);
    }

    float** buffer = vorbis_analysis_buffer(&dsp, int(frames));
    for (long i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            buffer[c][i] = 0.5f * float(std::sin(2.0 * std::numbers::pi * 440.0 * double(i) / rate));
    vorbis_analysis_wrote(&dsp, int(frames));
    // Writing zero frames marks the end of the stream. That lets the last page carry the exact
    // length, which the frame count check relies on.
    vorbis_analysis_wrote(&dsp, 0);
    ogg_packet packet;
    // Each block is analysed, passed through the bitrate manager and taken back as packets.
    // Pageout hands over a page only once enough has gathered.
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
        vorbis_analysis(&block, nullptr);
        vorbis_bitrate_addblock(&block);
        while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
            ogg_stream_packetin(&stream, &packet);
            while (ogg_stream_pageout(&stream, &page)) {
                Append(out, page.header, page.header_len);
                Append(out, page.body, page.body_len);
            }
        }
    }
    // Writes whatever pageout was still holding back.
    while (ogg_stream_flush(&stream, &page)) {
        Append(out, page.header, page.header_len);
        Append(out, page.body, page.body_len);
    }
    // Cleared in reverse order of setup, as the block and the encoder state refer to what was set
    // up before them.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

struct OggCase
{
    int channels;
    int rate;
    long frames;
};

class OggDecodeTest : public ::testing::TestWithParam<OggCase>
{};

TEST_P(OggDecodeTest, DecodesTheWholeStreamAtItsLength)
{
    const auto [channels, rate, frames] = GetParam();
    const auto clip = engine::OggVorbisFile::Decode("sine", EncodeSine(channels, rate, frames));
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->GetChannels(), channels);
    EXPECT_EQ(clip->GetFrequency(), rate);
    EXPECT_EQ(clip->GetFrameCount(), std::size_t(frames));
    double energy = 0.0;
    for (const float sample : clip->GetData())
        energy += double(sample) * sample;
    // A sine of amplitude 0.5 has an RMS of 0.5 / sqrt(2), about 0.354. The codec is lossy, so
    // loudness is compared with some room instead of sample by sample.
    EXPECT_NEAR(std::sqrt(energy / double(clip->GetData().size())), 0.5 / std::sqrt(2.0), 0.05);
}

INSTANTIATE_TEST_SUITE_P(Ogg, OggDecodeTest, ::testing::Values(OggCase{1, 22050, 11025}, OggCase{2, 44100, 4410}));

TEST(Ogg, BrokenStreamGivesNoneWithAnErrorLine)
{
    Bytes broken = EncodeSine(1, 22050, 2205);
    // The codebooks come later in the stream, so the decoder cannot be set up from what is left.
    // The other input holds no Ogg page at all.
    broken.resize(60);  // inside the first header page
    for (const Bytes& bytes : {broken, Bytes(16, std::byte{0x4F})}) {
        // A new capture for each input, so the first one's error cannot pass for the second's.
        testing_support::LogCapture log;
        EXPECT_EQ(engine::OggVorbisFile::Decode("Audio/broken", bytes), nullptr);
        EXPECT_TRUE(log.HasError("Audio/broken"));
    }
}

}  // namespace
