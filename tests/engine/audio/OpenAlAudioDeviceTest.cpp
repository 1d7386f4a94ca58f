/*
 * Renders the mixer through OpenAL's loopback device and measures the samples that come out, so
 * the real output path is tested without a sound card. Each step advances the mixer by a frame,
 * syncs it and renders the same length of audio, which keeps the two clocks together. Results are
 * judged by loudness per channel.
 */
#include "engine/audio/OpenAlAudioDevice.h"

#include "engine/audio/AudioAssets.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/WavFile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

namespace {
constexpr int OutputRate = 44100;
// 44100 / 60 is exactly 735, so rendered audio and mixer time do not drift apart.
constexpr int FrameSamples = OutputRate / 60;

struct ChannelLevels
{
    double left = 0.0, right = 0.0;
};

// Takes interleaved left and right samples and needs at least one pair, as the sums are divided by
// the number of pairs.
ChannelLevels Rms(const std::vector<float>& stereo)
{
    ChannelLevels levels;
    for (std::size_t i = 0; i + 1 < stereo.size(); i += 2) {
        levels.left += double(stereo[i]) * stereo[i];
        levels.right += double(stereo[i + 1]) * stereo[i + 1];
    }
    const double frames = double(stereo.size() / 2);
    return {std::sqrt(levels.left / frames), std::sqrt(levels.right / frames)};
}

// Mono, because OpenAL by default places only mono sounds in space.
engine::AudioClipPtr Sine(float seconds)
{
    std::vector<float> samples(std::size_t(seconds * 22050));
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = 0.5f * float(std::sin(2.0 * 3.14159265 * 330.0 * double(i) / 22050.0));
    return engine::AudioClip::FromFloat("sine", 1, 22050, std::move(samples));
}

// The mixer driving OpenAL's loopback output, one game frame of samples per step.
class LoopbackTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto device = engine::OpenAlAudioDevice::OpenLoopback(OutputRate);
        // Skipping in SetUp keeps the test body from running, so the tests can use the mixer and
        // the device without checking for null.
        if (!device) GTEST_SKIP() << "this OpenAL has no loopback rendering";
        loopback = device.get();
        mixer = std::make_unique<engine::AudioMixer>(std::move(device));
        emitter = mixer->CreateEmitter();
    }
    std::vector<float> RunFrames(int count)
    {
        std::vector<float> out;
        for (int i = 0; i < count; ++i) {
            mixer->Advance(1.0 / 60.0);
            mixer->Sync();
            const std::vector<float> frame = loopback->Render(FrameSamples);
            out.insert(out.end(), frame.begin(), frame.end());
        }
        return out;
    }

    // Owned by the mixer; kept here only to call Render.
    engine::OpenAlAudioDevice* loopback = nullptr;
    std::unique_ptr<engine::AudioMixer> mixer;
    engine::EmitterId emitter;
};

TEST_F(LoopbackTest, SceneOutputWrittenToWaveIsAudibleThenSilent)
{
    const char* root = std::getenv("SH_ASSETS_DIR");
    const auto shot = engine::AudioAssets::Load(root ? root : "assets", "Audio/shootother0");
    ASSERT_NE(shot, nullptr);
    mixer->PlayOneShot(emitter, shot, 1.0f);
    // Rounded up to whole frames so the clip's tail is included: a clip of 0.51 s needs 30.6
    // frames and gets 31.
    const std::vector<float> sound = RunFrames(int(std::ceil(shot->GetLength() * 60.0f)));
    const std::vector<float> after = RunFrames(10);

    const auto file = std::filesystem::temp_directory_path() / "sh-audio-loopback.wav";
    ASSERT_TRUE(engine::WavFile::Write(file, 2, OutputRate, sound));
    std::ifstream in(file, std::ios::binary);
    const std::vector<char> raw((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto written = engine::WavFile::Decode("mix", std::as_bytes(std::span(raw)));
    // Removed before the next assertion, so a file that does not decode is not left behind.
    std::filesystem::remove(file);
    ASSERT_NE(written, nullptr);
    const std::vector<float> reread(written->GetData().begin(), written->GetData().end());
    // Measured on the samples read back from the file, so writing and decoding are covered too.
    const ChannelLevels levels = Rms(reread);
    EXPECT_GT(levels.left, 0.01);
    EXPECT_GT(levels.right, 0.01);
    EXPECT_LT(Rms(after).left, 1e-4) << "the voice must end with the mixer's time";
}

TEST_F(LoopbackTest, PlacedSoundPansToItsSide)
{
    engine::EmitterSettings settings;
    settings.spatialBlend = 1.0f;
    mixer->Configure(emitter, settings);
    mixer->SetPosition(emitter, {3.0f, 0.0f, 0.0f});  // to the right of a listener facing +Z
    // The tone lasts 60 frames and the test renders 42, so it is still sounding when the second
    // side is measured.
    mixer->Play(emitter, Sine(1.0f));
    const ChannelLevels right = Rms(RunFrames(20));
    EXPECT_GT(right.right, right.left * 1.5);

    mixer->SetPosition(emitter, {-3.0f, 0.0f, 0.0f});
    RunFrames(2);  // let the move settle
    const ChannelLevels left = Rms(RunFrames(20));
    EXPECT_GT(left.left, left.right * 1.5);
}

TEST_F(LoopbackTest, ListenerPauseSilencesOutput)
{
    engine::EmitterSettings settings;
    // The tone is only 30 frames long. Looping it makes sure that silence comes from the pause and
    // not from the clip's end.
    settings.loop = true;
    mixer->Configure(emitter, settings);
    mixer->Play(emitter, Sine(0.5f));
    EXPECT_GT(Rms(RunFrames(10)).left, 0.01);
    mixer->SetPaused(true);
    // These frames are thrown away, so sound left over from the moment of pausing is not measured.
    RunFrames(2);
    EXPECT_LT(Rms(RunFrames(10)).left, 1e-4);
    mixer->SetPaused(false);
    EXPECT_GT(Rms(RunFrames(10)).left, 0.01);
}

}  // namespace
