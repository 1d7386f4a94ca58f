/*
 * Checks how audio clips are loaded from an assets folder, either from a recording or generated
 * from a JSON preset. The fixture makes a temporary root, and its helpers write presets, plain
 * text or WAV files there. Most tests call AudioAssets directly, where a missing clip is an error;
 * the last goes through Resources, where it is not.
 */
#include "engine/audio/AudioAssets.h"

#include "engine/audio/AudioClipLoader.h"
#include "engine/audio/WavFile.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {
namespace fs = std::filesystem;

// A fresh assets folder with an Audio/ subfolder, removed afterwards.
class AudioAssetsTest : public ::testing::Test
{
protected:
    // The random suffix gives each test its own folder, so files of one cannot be found by
    // another.
    AudioAssetsTest() : root(fs::temp_directory_path() / ("sh-audio-assets-" + std::to_string(std::random_device{}())))
    {
        fs::create_directories(root / "Audio");
    }
    ~AudioAssetsTest() override { fs::remove_all(root); }

    void Write(const std::string& relative, const std::string& text)
    {
        std::ofstream(root / relative, std::ios::binary) << text;
    }
    void WriteWav(const std::string& relative, float seconds)
    {
        // One channel at 8000 samples a second: 0.25 seconds gives 2000 samples, all at the same
        // level.
        const std::vector<float> samples(std::size_t(8000 * seconds), 0.25f);
        ASSERT_TRUE(engine::WavFile::Write(root / relative, 1, 8000, samples));
    }

    fs::path root;
};

// One layer of 0.5 seconds with no release, so the generated clip lasts 0.5 seconds. WAV files in
// these tests use another length, which tells the two apart.
constexpr const char* Preset = R"({"layers": [{"duration": 0.5, "release": 0}]})";

TEST_F(AudioAssetsTest, RecordingTakesPrecedenceOverPreset)
{
    Write("Audio/click.synth.json", Preset);
    const auto generated = engine::AudioAssets::Load(root, "Audio/click");
    ASSERT_NE(generated, nullptr);
    EXPECT_NEAR(generated->GetLength(), 0.5f, 1e-3f);

    // Written beside the preset, which stays in place. The second load must then give 0.25 seconds
    // instead of 0.5, so the first result is not reused either.
    WriteWav("Audio/click.wav", 0.25f);
    const auto recorded = engine::AudioAssets::Load(root, "Audio/click");
    ASSERT_NE(recorded, nullptr);
    EXPECT_EQ(recorded->GetName(), "click");
    EXPECT_EQ(recorded->GetFrequency(), 8000);
    EXPECT_NEAR(recorded->GetLength(), 0.25f, 1e-3f);
}

TEST_F(AudioAssetsTest, MissingClipIsNoneWithOneErrorLine)
{
    testing_support::LogCapture log;
    EXPECT_EQ(engine::AudioAssets::Load(root, "Audio/nothing"), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Audio/nothing"), 1);
}

TEST_F(AudioAssetsTest, FileIsReadByContentNotByName)
{
    Write("Audio/odd.ogg", Preset);  // a preset under the wrong extension still loads as a preset
    EXPECT_NE(engine::AudioAssets::LoadFile(root / "Audio/odd.ogg"), nullptr);

    testing_support::LogCapture log;
    // Neither a recording nor a preset, so the .wav name alone must not be enough.
    Write("Audio/junk.wav", "hello");
    EXPECT_EQ(engine::AudioAssets::Load(root, "Audio/junk"), nullptr);
    EXPECT_TRUE(log.HasError("junk"));
}

}  // namespace

namespace {

// Clips by resource path: what game code asks for ("Audio/click"), quietly none when nothing is there.
TEST_F(AudioAssetsTest, TheResourceStoreServesAClipByItsPathOnceAndNoneQuietly)
{
    // The assets root is shared by the whole program, so it is kept here and put back at the end.
    const fs::path before = engine::Resources::GetAssetsRoot();
    engine::Resources::SetAssetsRoot(root);
    Write("Audio/boom.synth.json", Preset);
    testing_support::LogCapture log;
    {
        // The clip lives only in this inner block, so the test no longer holds it when the unload
        // below runs.
        const auto clip = engine::Resources::Load<const engine::AudioClip>("Audio/boom");
        ASSERT_NE(clip, nullptr);
        EXPECT_NEAR(clip->GetLength(), 0.5f, 1e-3f);
        EXPECT_EQ(engine::Resources::Load<const engine::AudioClip>("Audio/boom"), clip);
        EXPECT_EQ(engine::Resources::Load<const engine::AudioClip>("Audio/none"), nullptr);
        // The same kind of miss logs an error when AudioAssets::Load is called directly.
        EXPECT_EQ(log.Count(engine::LogLevel::Error, "Audio/none"), 0);
    }
    engine::Resources::UnloadUnusedAssets();
    engine::Resources::SetAssetsRoot(before);
}

}  // namespace
