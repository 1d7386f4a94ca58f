/*
 * Checks how the text of an input map becomes axis rows, and that the map the game ships with
 * answers to the names and keys it needs. Parsing is tested on inline JSON, where a faulty row
 * costs just that row and a faulty document costs the whole map. The shipped map is tested from
 * the outside, by pressing a scripted key, running a frame and reading the named input. The
 * fixture's log takes part in most checks, as it tells a silent default from a reported mistake.
 */
#include "engine/input/AxisMapping.h"

#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

namespace {

using engine::AxisMapping;
using engine::KeyCode;

class AxisMappingTest : public testing_support::EngineFixture
{};

TEST_F(AxisMappingTest, ParsesEachSourceAndFillsDefaults)
{
    // Each row uses a different source and leaves some fields out, so both the parsed values and
    // the defaults can be read back.
    const auto rows = engine::ParseInputMap(R"({"axes": [
        {"name": "Horizontal", "negative": "LeftArrow", "positive": "rightarrow", "altPositive": "D",
         "gravity": 3, "sensitivity": 3, "snap": true},
        {"name": "Mouse Y", "source": "mouse", "axis": "y", "sensitivity": 0.1, "invert": true},
        {"name": "LeftTrigger", "source": "gamepad", "axis": "lefttrigger", "dead": 0.05}
    ]})",
                                            "test");
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].source, engine::AxisSource::Keys);
    EXPECT_EQ(rows[0].negative, KeyCode::LeftArrow);
    // The map spells this key in lower case: key names match whatever their case.
    EXPECT_EQ(rows[0].positive, KeyCode::RightArrow);
    EXPECT_EQ(rows[0].altPositive, KeyCode::D);
    // A key that is left out becomes None, not an error.
    EXPECT_EQ(rows[0].altNegative, KeyCode::None);
    EXPECT_TRUE(rows[0].snap);
    EXPECT_FLOAT_EQ(rows[0].dead, 0.001f);
    EXPECT_EQ(rows[1].mouseAxis, engine::MouseAxis::Y);
    EXPECT_TRUE(rows[1].invert);
    EXPECT_FLOAT_EQ(rows[1].sensitivity, 0.1f);
    EXPECT_EQ(rows[2].gamepadAxis, engine::GamepadAxis::LeftTrigger);
    EXPECT_FLOAT_EQ(rows[2].sensitivity, 1.0f);
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(AxisMappingTest, SkipsABadRowWithAnErrorNamingItAndKeepsTheRest)
{
    // Each faulty row fails for its own reason: an unknown key, no name, a negative gravity, an
    // axis its source lacks, text in place of a boolean, and an entry that is no object.
    const auto rows = engine::ParseInputMap(R"({"axes": [
        {"name": "Fire1", "positive": "Mouse0"},
        {"name": "Fire2", "positive": "Mouse9"},
        {"positive": "Space"},
        {"name": "Jump", "positive": "Space", "gravity": -1},
        {"name": "Look", "source": "gamepad", "axis": "x"},
        {"name": "Fire3", "positive": "LeftShift", "snap": "yes"},
        7,
        {"name": "Submit", "positive": "Return"}
    ]})",
                                            "map.json");
    // Eight entries go in and six are refused. The two good ones, at the first and last place,
    // close up to indexes 0 and 1.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].name, "Fire1");
    EXPECT_EQ(rows[1].name, "Submit");
    // Row numbers in the messages count from 0 in the file, bad rows included, so Fire2 is row 1.
    EXPECT_TRUE(log.HasError("map.json, row 1: unknown key 'Mouse9'"));
    EXPECT_TRUE(log.HasError("row 2: no name"));
    EXPECT_TRUE(log.HasError("row 3: gravity"));
    EXPECT_TRUE(log.HasError("row 4: unknown axis 'x'"));
    EXPECT_TRUE(log.HasError("row 5"));
    EXPECT_TRUE(log.HasError("row 6: not an object"));
}

TEST_F(AxisMappingTest, AFileThatDoesNotParseMapsNothing)
{
    // Three ways to fail as a whole: cut-off JSON, a root that is no object, and axes that are no
    // array.
    for (const char* text : {"{\"axes\": [", "[]", "{\"axes\": 3}"}) {
        // Without this the error count would add up over the three texts.
        log.Clear();
        EXPECT_TRUE(engine::ParseInputMap(text, "broken.json").empty()) << text;
        EXPECT_EQ(log.Count(engine::LogLevel::Error, "broken.json"), 1) << text;
    }
}

TEST(KeyCodeTest, EveryKeyRoundTripsThroughItsName)
{
    // Walks the enum as a run of numbers from 0, so it relies on key codes having no gaps.
    for (std::size_t i = 0; i < engine::KeyCodeCount; ++i) {
        const auto key = static_cast<KeyCode>(i);
        const std::string_view name = engine::KeyCodeName(key);
        ASSERT_FALSE(name.empty()) << i;
        EXPECT_EQ(engine::KeyCodeFromName(name), key) << name;
    }
    EXPECT_EQ(engine::KeyCodeFromName("keypad5"), KeyCode::Keypad5);
    EXPECT_FALSE(engine::KeyCodeFromName("Hyper"));
}

// The shipped map: every name the game reads is there, and the desktop keys reach them.
struct ShippedBinding
{
    KeyCode key;
    const char* name;
    // Expected unsmoothed value, -1 for a key on the negative side.
    float raw;
};

class ShippedInputMapTest : public testing_support::EngineFixture, public ::testing::WithParamInterface<ShippedBinding>
{};

TEST_P(ShippedInputMapTest, TheKeyDrivesItsNamedInput)
{
    const ShippedBinding& binding = GetParam();
    engine::ScriptedInput& scripted = engine::InputSystem::Get().GetScripted();
    scripted.PressKey(binding.key);
    // The press is seen once a frame has run. The raw value then has its full size at once, while
    // the smoothed one would still be climbing.
    RunFrames(1);
    EXPECT_EQ(engine::Input::GetAxisRaw(binding.name), binding.raw);
    // A negative key moves the axis but does not hold the button, so LeftArrow gives -1 and
    // GetButton stays false.
    EXPECT_EQ(engine::Input::GetButton(binding.name), binding.raw > 0.0f);
    EXPECT_TRUE(log.Errors().empty());
}

INSTANTIATE_TEST_SUITE_P(Input, ShippedInputMapTest,
                         ::testing::Values(ShippedBinding{KeyCode::D, "Horizontal", 1.0f},
                                           ShippedBinding{KeyCode::LeftArrow, "Horizontal", -1.0f},
                                           ShippedBinding{KeyCode::W, "Vertical", 1.0f},
                                           ShippedBinding{KeyCode::DownArrow, "Vertical", -1.0f},
                                           ShippedBinding{KeyCode::Mouse0, "Fire1", 1.0f},
                                           ShippedBinding{KeyCode::JoystickButton5, "Fire1", 1.0f},
                                           ShippedBinding{KeyCode::Mouse1, "Fire2", 1.0f},
                                           ShippedBinding{KeyCode::LeftShift, "Fire3", 1.0f},
                                           ShippedBinding{KeyCode::Space, "Jump", 1.0f}));

// With nothing pressed, a known axis reads 0, but so does an unknown name. The empty error log is
// what proves that the names exist.
TEST_F(AxisMappingTest, TheShippedMapHasEveryAxisTheGameReads)
{
    for (const char* name :
         {"Horizontal", "Vertical", "Mouse X", "Mouse Y", "Fire1", "Fire2", "Fire3", "RightTrigger", "LeftTrigger"})
        EXPECT_EQ(engine::Input::GetAxis(name), 0.0f) << name;
    EXPECT_TRUE(log.Errors().empty());
}

}  // namespace
