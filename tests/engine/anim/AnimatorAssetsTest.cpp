/*
 * Checks that controller and clip JSON becomes usable animator data, and that a faulty part is
 * skipped with an error line while the rest is kept. Some tests write files below a data directory
 * and load them by path; the others pass text to the parser along with a file name for its
 * messages. A table of faulty layers is run through one shared controller text, and the
 * transitions left on the first state are counted. Text that cannot be used as a whole gives null.
 */
#include "engine/anim/AnimatorAssets.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

class AnimatorAssetsTest : public testing_support::EngineFixture
{
protected:
    // Write puts files below this directory and LoadController gets it as its root, so the same
    // relative paths work for both.
    std::filesystem::path root = DataDir() / "assets";

    void Write(const std::string& path, const std::string& text)
    {
        const std::filesystem::path file = root / path;
        // An output stream does not create missing directories, so they have to exist before the
        // file is opened.
        std::filesystem::create_directories(file.parent_path());
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // disk before a test loads it.
        std::ofstream(file) << text;
    }
};

// One clip is named by its path without the ".clip.json" ending and the other is defined in place;
// both must be found under their clip names. The file sets no controller name, so "Gun" has to
// come from the file name.
TEST_F(AnimatorAssetsTest, LoadsAControllerWithClipFilesAndSharesItWhileHeld)
{
    Write("Animators/Clips/Reload.clip.json", R"({"name": "Reload", "tracks": [
        {"path": "Arms", "property": "position", "keys": [[0, 0, 0, 0], [1.25, 0, -1, 0]]}]})");
    Write("Animators/Gun.controller.json", R"({
      // comments are allowed, for the authors' notes
      "parameters": [{"name": "Reload", "type": "trigger"}],
      "clips": ["Animators/Clips/Reload", {"name": "Idle", "loop": true, "length": 2}],
      "layers": [{"name": "Base", "states": [
          {"name": "Idle", "clip": "Idle", "transitions": [{"to": "Reload", "when": ["Reload"]}]},
          {"name": "Reload", "clip": "Reload", "tag": "Busy"}]}]
    })");
    const auto controller = engine::AnimatorAssets::LoadController(root, "Animators/Gun");
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->GetName(), "Gun");
    // Reload gives no length and takes the time of its last key, 1.25. Idle has no keys and uses
    // the length of 2 it states.
    EXPECT_FLOAT_EQ(controller->GetClipLength("Reload"), 1.25f);
    EXPECT_FLOAT_EQ(controller->GetClipLength("Idle"), 2.0f);
    EXPECT_EQ(controller->GetLayer(0).states[1].tag, "Busy");
    // Compares pointers: the path with its ending must lead to the controller already loaded
    // without it. The variable above keeps that one alive, which is the condition for sharing.
    EXPECT_EQ(engine::AnimatorAssets::LoadController(root, "Animators/Gun.controller.json"), controller);
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(AnimatorAssetsTest, MissingFileGivesNoneWithAnErrorLine)
{
    EXPECT_EQ(engine::AnimatorAssets::LoadController(root, "Animators/Nothing"), nullptr);
    // The request had no ending, so the message must show the file name that was actually looked
    // for.
    EXPECT_TRUE(log.HasError("Nothing.controller.json"));
}

// The last key is at 0.5 and the last event at 0.9, so the length is 0.9, the later of the two.
// Keys and events are both written out of order and must come out sorted by time.
TEST_F(AnimatorAssetsTest, ClipLengthDefaultsToTheLastKeyOrEvent)
{
    const auto clip = engine::AnimatorAssets::ParseClip(
        R"({"name": "Jump", "loop": true,
            "tracks": [{"path": "", "property": "scale", "keys": [[0.5, 1, 1, 1], [0.2, 2, 2, 2]]}],
            "events": [{"time": 0.9, "function": "EndJump"}, {"time": 0.4, "function": "StartJump"}]})",
        "jump.clip.json");
    ASSERT_NE(clip, nullptr);
    EXPECT_FLOAT_EQ(clip->GetLength(), 0.9f);
    EXPECT_TRUE(clip->IsLooping());
    ASSERT_EQ(clip->GetEvents().size(), 2u);
    EXPECT_EQ(clip->GetEvents()[0].functionName, "StartJump");
    EXPECT_FLOAT_EQ(clip->GetTransformTracks()[0].GetKeys()[0].time, 0.2f);  // keys sorted
}

struct BadContent
{
    // Used as the test's name by the lambda below, so it must be unique and free of spaces and
    // punctuation.
    const char* name;
    const char* layers;  // the "layers" member of a controller with parameters Aim (bool), Speed (float), Hit
    // The part of the message that tells this fault from the others; the file name is checked
    // separately.
    const char* error;
    int transitionsLeft;  // on the first state
};

// The engine fixture is already a test class, so only the parameter interface is added to it.
class BadControllerTest : public testing_support::EngineFixture, public ::testing::WithParamInterface<BadContent>
{};

// A fault inside a layer must not cost the whole controller, so a non-null result with its first
// layer and state is expected in every row.
TEST_P(BadControllerTest, LogsWhatIsSkippedAndKeepsTheRest)
{
    // The row's array is set between the opening text and the closing brace, so it must be
    // complete JSON by itself. The first piece is made a std::string because two character
    // pointers cannot be joined with +.
    const std::string text = std::string(R"({
      "parameters": [{"name": "Aim", "type": "bool"}, {"name": "Speed", "type": "float"}, {"name": "Hit", "type": "trigger"}],
      "clips": [{"name": "A", "length": 1}],
      "layers": )") + GetParam().layers +
                             "}";
    const auto controller = engine::AnimatorAssets::ParseController(text, "bad.controller.json", {});
    ASSERT_NE(controller, nullptr);
    EXPECT_TRUE(log.HasError(GetParam().error)) << testing::PrintToString(log.Errors());
    // The message must also name the file, or an author could not tell which asset to correct.
    EXPECT_TRUE(log.HasError("bad.controller.json"));
    // These two checks guard the index 0 used on the layers and states below.
    ASSERT_FALSE(controller->GetLayers().empty());
    ASSERT_FALSE(controller->GetLayer(0).states.empty());
    EXPECT_EQ(int(controller->GetLayer(0).states[0].transitions.size()), GetParam().transitionsLeft);
}

// In UnknownParameter the transition on Crouch is dropped but its neighbour on Aim stays, which
// leaves 1. The other rows expect 0: either their single transition is the faulty one, or the
// fault lies in a clip, state, default or speed and there was no transition to begin with. For
// those, the error text and the surviving state are the real check.
INSTANTIATE_TEST_SUITE_P(
    Animator, BadControllerTest,
    ::testing::Values(
        BadContent{"UnknownDestination",
                   R"([{"states": [{"name": "S", "clip": "A", "transitions": [{"to": "Nowhere", "when": ["Aim"]}]}]}])",
                   "names no state", 0},
        BadContent{
            "UnknownParameter",
            R"([{"states": [{"name": "S", "clip": "A", "transitions": [{"to": "S", "when": ["Crouch"]}, {"to": "S", "when": ["Aim"]}]}]}])",
            "names no parameter", 1},
        BadContent{
            "FloatEquality",
            R"([{"states": [{"name": "S", "clip": "A", "transitions": [{"to": "S", "when": ["Speed == 1"]}]}]}])",
            "compares a float for equality", 0},
        BadContent{"BoolCompared",
                   R"([{"states": [{"name": "S", "clip": "A", "transitions": [{"to": "S", "when": ["Aim > 1"]}]}]}])",
                   "compares a bool or trigger", 0},
        BadContent{
            "NumberMissing",
            R"([{"states": [{"name": "S", "clip": "A", "transitions": [{"to": "S", "when": ["Speed > fast"]}]}]}])",
            "needs a number", 0},
        BadContent{"NegatedTrigger",
                   R"([{"states": [{"name": "S", "clip": "A", "transitions": [{"to": "S", "when": ["!Hit"]}]}]}])",
                   "tests a trigger for not being set", 0},
        BadContent{"NoConditionNoExitTime",
                   R"([{"states": [{"name": "S", "clip": "A", "transitions": [{"to": "S"}]}]}])", "would fire at once",
                   0},
        BadContent{"UnknownClip", R"([{"states": [{"name": "S", "clip": "Shoot"}]}])", "no clip \"Shoot\"", 0},
        BadContent{"DuplicateState", R"([{"states": [{"name": "S", "clip": "A"}, {"name": "S", "clip": "A"}]}])",
                   "a second state", 0},
        BadContent{"MissingDefault", R"([{"default": "T", "states": [{"name": "S", "clip": "A"}]}])",
                   "default state T does not exist", 0},
        BadContent{"WrongType", R"([{"states": [{"name": "S", "clip": "A", "speed": "fast"}]}])",
                   "'speed' must be a number", 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Two ways to fail as a whole: text that breaks off and is not JSON, and valid JSON that is a list
// where an object is needed.
TEST_F(AnimatorAssetsTest, UnparsableTextGivesNone)
{
    EXPECT_EQ(engine::AnimatorAssets::ParseController("{\"layers\": [", "broken.controller.json", {}), nullptr);
    EXPECT_TRUE(log.HasError("broken.controller.json"));
    EXPECT_EQ(engine::AnimatorAssets::ParseClip("[1, 2]", "list.clip.json"), nullptr);
    EXPECT_TRUE(log.HasError("not an object"));
}

// Each fault costs as little as possible. The key with three numbers is dropped and its track
// keeps the other one. The "colour" track goes entirely, since there is nothing it could move. The
// "bouncy" track stays in spite of its unknown interpolation, so two of three tracks remain.
TEST_F(AnimatorAssetsTest, BadKeysAndTracksAreSkippedOneByOne)
{
    const auto clip = engine::AnimatorAssets::ParseClip(R"({"name": "A", "tracks": [
        {"path": "Arms", "property": "position", "keys": [[0, 1, 2], [1, 1, 1, 1]]},
        {"path": "Arms", "property": "colour", "keys": [[0, 1, 1, 1]]},
        {"path": "Arms", "property": "rotation", "interpolation": "bouncy", "keys": [[0, 0, 0, 0]]}]})",
                                                        "keys.clip.json");
    ASSERT_NE(clip, nullptr);
    // ASSERT, because the next line reads the first track.
    ASSERT_EQ(clip->GetTransformTracks().size(), 2u);
    EXPECT_EQ(clip->GetTransformTracks()[0].GetKeys().size(), 1u);
    EXPECT_TRUE(log.HasError("a key must be [time, x, y, z]"));
    EXPECT_TRUE(log.HasError("'property' must be position, rotation or scale"));
    EXPECT_TRUE(log.HasError("unknown interpolation \"bouncy\""));
}

}  // namespace
