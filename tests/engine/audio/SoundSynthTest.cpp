/*
 * Turns JSON sound presets into clips and checks the samples, the lengths and the logged errors.
 * The asset test loads each listed sound by id from the assets folder, while the synth tests parse
 * inline JSON with SynthPreset::Parse and pass the result to SoundSynth::Render. Parsing returns
 * an optional: damaged fields are logged and replaced, and only a text that is not a JSON object
 * yields nothing. Tests that look at errors create their LogCapture before the call that may log.
 */
#include "engine/audio/SoundSynth.h"

#include "engine/audio/AudioAssets.h"
#include "engine/audio/SynthPreset.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {
// Every sound id the game asks for under "Audio/".
const char* const SoundIds[] = {
    "mainbgm",   "click",      "equip",       "choose",      "start",       "wrong",       "buy",        "levelup",
    "money",     "change",     "shootother0", "shootother1", "shootother2", "citiao",      "jiangli",    "zombieBGM",
    "newWeapon", "normalShot", "headShot",    "startGame",   "Death",       "fail",        "win",        "injured1",
    "injured2",  "injured3",   "lowHealth",   "rewardInBag", "gradeup",     "knifeHit",    "playerDead", "nightSee",
    "countdown", "bulletdrop", "enemyDie",    "levelReward", "matchWin",    "matchLoose",  "complete",   "killingSpree",
    "multiKill", "megaKill",   "dominating",  "godLike",     "massacre",    "unstoppable", "rampage",    "sneer1",
    "sneer2",    "sneer3",     "sneer4",      "sneer5",      "sneer6",      "Revive",      "Build",      "Fire",
    "Smoke",     "Needle",     "Freeze",      "Explosion",   "RankUp",      "Fresh",       "GetBox",     "RotatePrize",
    "Select",    "knife"};

// SH_ASSETS_DIR wins when it is set; otherwise the relative path "assets" depends on the directory
// the test is run from.
std::filesystem::path AssetsRoot()
{
    const char* root = std::getenv("SH_ASSETS_DIR");
    return root ? root : "assets";
}

// Root mean square over the samples of all channels, summed in double so long clips lose little
// precision. An empty clip gives 0 instead of dividing by zero.
double Rms(const engine::AudioClip& clip)
{
    double energy = 0.0;
    for (const float sample : clip.GetData())
        energy += double(sample) * sample;
    return clip.GetData().empty() ? 0.0 : std::sqrt(energy / double(clip.GetData().size()));
}

TEST(SoundPresets, EveryIdSynthesisesADistinctAudibleClip)
{
    // Pins the size of the table, so an id that is dropped by accident fails here instead of
    // silently going untested. Change the number together with the list.
    ASSERT_EQ(std::size(SoundIds), 66u);
    std::map<std::vector<float>, std::string> seen;
    // Each entry becomes a std::string, so the comparisons with the music ids below compare text
    // and not pointers.
    for (const std::string id : SoundIds) {
        SCOPED_TRACE(id);
        testing_support::LogCapture log;
        const auto clip = engine::AudioAssets::Load(AssetsRoot(), "Audio/" + id);
        ASSERT_NE(clip, nullptr);
        // The message is evaluated only when the check fails, and then there is at least one
        // error, so index 0 exists.
        EXPECT_TRUE(log.Errors().empty()) << log.Errors()[0];
        EXPECT_EQ(clip->GetName(), id);
        // The two background tracks must last 4 to 30 seconds; every other sound must last 0.03 to
        // 3 seconds.
        const bool music = id == "mainbgm" || id == "zombieBGM";
        EXPECT_GE(clip->GetLength(), music ? 4.0f : 0.03f);
        EXPECT_LE(clip->GetLength(), music ? 30.0f : 3.0f);
        EXPECT_GT(Rms(*clip), 0.02);
        float peak = 0.0f;
        for (const float sample : clip->GetData())
            peak = std::max(peak, std::abs(sample));
        EXPECT_LE(peak, 1.0f);
        // The map is keyed by the complete sample data. When two ids render identically, emplace
        // adds nothing and returns the earlier entry, so the message can name the sound that was
        // duplicated.
        const auto [where, added] =
            seen.emplace(std::vector<float>(clip->GetData().begin(), clip->GetData().end()), id);
        EXPECT_TRUE(added) << "sounds the same as " << where->second;
    }
}

TEST(SoundSynth, MusicLoopsWithoutASeam)
{
    // A held note that rings past the end must continue at the start instead of being cut off.
    const auto preset = engine::SynthPreset::Parse(R"({"music": {"bpm": 120, "bars": 1, "tracks": [
        {"instrument": {"wave": "sine", "frequency": 440, "release": 0.25}, "pattern": ". . . . . . . A4"}]}})",
                                                   "test");
    ASSERT_TRUE(preset);
    // One bar of four beats at 120 bpm lasts 4 * 0.5 = 2 s. The note sits in the last of eight
    // steps, so its 0.25 s release falls after the end, yet the length must stay 2 s.
    const auto clip = engine::SoundSynth::Render(*preset, "loop");
    EXPECT_NEAR(clip->GetLength(), 2.0f, 1e-3f);
    // The pattern opens with rests, so sound in the first 2000 samples can come only from the
    // wrapped release. A sum above 10 means an average magnitude above 0.005.
    double head = 0.0;
    for (std::size_t i = 0; i < 2000; ++i)
        head += std::abs(clip->GetData()[i]);
    EXPECT_GT(head, 10.0) << "the release tail should wrap round to the start";
}

// Noise is the wave where repeatability is in doubt. The two presets differ only in the name
// passed in, so this also shows that the name does not affect the samples.
TEST(SoundSynth, SamePresetGivesTheSameSamples)
{
    const std::string text = R"({"seed": 3, "layers": [{"wave": "noise", "frequency": 22050, "duration": 0.1}]})";
    const auto a = engine::SoundSynth::Render(*engine::SynthPreset::Parse(text, "a"), "a");
    const auto b = engine::SoundSynth::Render(*engine::SynthPreset::Parse(text, "b"), "b");
    // Must stop the test on a mismatch, because the three-iterator std::equal below reads as many
    // samples from b as a has.
    ASSERT_EQ(a->GetData().size(), b->GetData().size());
    EXPECT_TRUE(std::equal(a->GetData().begin(), a->GetData().end(), b->GetData().begin()));
}

TEST(SoundSynth, LengthCoversLayersRepeatsAndRelease)
{
    const auto preset = engine::SynthPreset::Parse(
        R"({"sampleRate": 8000, "layers": [{"start": 0.1, "duration": 0.2, "release": 0.1, "repeat": 3,
            "repeatInterval": 0.5}]})",
        "test");
    ASSERT_TRUE(preset);
    const auto clip = engine::SoundSynth::Render(*preset, "long");
    EXPECT_EQ(clip->GetFrequency(), 8000);
    // "repeat" counts all plays, not extra ones: the third starts at 0.1 + 2 * 0.5 = 1.1 s, then
    // lasts 0.2 s plus 0.1 s of release, giving 1.4 s.
    EXPECT_NEAR(clip->GetLength(), 0.1f + 1.0f + 0.2f + 0.1f, 1e-3f);
}

struct BadPreset
{
    const char* json;
    // False only where no preset can be built at all; true where the faulty part is logged and the
    // rest is still used.
    bool parses;
    const char* error;
};

class SynthPresetErrorTest : public ::testing::TestWithParam<BadPreset>
{};

TEST_P(SynthPresetErrorTest, LogsTheFileAndFallsBack)
{
    testing_support::LogCapture log;
    const auto preset = engine::SynthPreset::Parse(GetParam().json, "Audio/x.synth.json");
    EXPECT_EQ(preset.has_value(), GetParam().parses);
    EXPECT_TRUE(log.HasError("Audio/x.synth.json"));
    // This fails when the expected text is absent, possibly with no errors logged, so the message
    // checks for an empty list before taking the first.
    EXPECT_TRUE(log.HasError(GetParam().error)) << (log.Errors().empty() ? "" : log.Errors()[0]);
}

INSTANTIATE_TEST_SUITE_P(
    SynthPreset, SynthPresetErrorTest,
    ::testing::Values(BadPreset{"{not json", false, "not a JSON object"},
                      BadPreset{"[1, 2]", false, "not a JSON object"},
                      BadPreset{R"({"layers": [{"gain": "loud"}]})", true, "\"gain\" is not a number"},
                      BadPreset{R"({"layers": [{"wave": "organ"}]})", true, "\"wave\" is not a known name"},
                      BadPreset{R"({"layers": [{"duration": 900}]})", true, "clamped"},
                      BadPreset{R"({"layers": 4})", true, "\"layers\" is not a list"},
                      BadPreset{R"({"layers": [3]})", true, "item 0 is not an object"},
                      BadPreset{R"({"music": {"tracks": [{"pattern": 5}]}})", true, "\"pattern\" is not text"}));

TEST(SoundSynth, UnknownPatternTokenPlaysAsRestWithOneErrorLine)
{
    testing_support::LogCapture log;
    const auto preset = engine::SynthPreset::Parse(
        R"({"music": {"bars": 1, "tracks": [{"instrument": {}, "pattern": "A4 H9 H9 C4"}]}})", "test");
    const auto clip = engine::SoundSynth::Render(*preset, "tune");
    // H9 occurs twice in the pattern but may be reported once only. The capture covers both Parse
    // and Render, so the count holds whichever of them logs it.
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "H9"), 1);
    EXPECT_GT(Rms(*clip), 0.01);
}

struct NoteCase
{
    const char* name;
    float hertz;  // 0 = not a note
};

class NoteFrequencyTest : public ::testing::TestWithParam<NoteCase>
{};

TEST_P(NoteFrequencyTest, ReadsNoteNames)
{
    const auto frequency = engine::SoundSynth::NoteFrequency(GetParam().name);
    if (GetParam().hertz == 0.0f) {
        EXPECT_FALSE(frequency);
    } else {
        ASSERT_TRUE(frequency);
        // The tolerance is relative, 0.01 % of the expected pitch: 0.044 Hz at A4 but under 0.001
        // Hz at C-1, where a fixed margin would be too loose.
        EXPECT_NEAR(*frequency, GetParam().hertz, GetParam().hertz * 1e-4f);
    }
}

// Pitches follow equal temperament from A4 = 440: C4 is nine semitones lower, 440 * 2^(-9/12) =
// 261.626, and C-1 is five octaves below that, 261.626 / 32 = 8.176. The rejected names have an
// unknown letter, no octave or trailing text.
INSTANTIATE_TEST_SUITE_P(SoundSynth, NoteFrequencyTest,
                         ::testing::Values(NoteCase{"A4", 440.0f}, NoteCase{"C4", 261.626f}, NoteCase{"F#3", 184.997f},
                                           NoteCase{"Bb2", 116.541f}, NoteCase{"C-1", 8.176f}, NoteCase{"A9", 14080.0f},
                                           NoteCase{"H4", 0}, NoteCase{"A", 0}, NoteCase{"C#", 0}, NoteCase{"D4x", 0},
                                           NoteCase{"", 0}));

}  // namespace
