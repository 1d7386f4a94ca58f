/*
 * Tests the level parser on faulty input, and the check of which markers a game mode needs. Text
 * that is not a JSON object yields no level at all, whereas a fault inside an object is logged
 * with file and object name and costs only the affected part. A table of bad inputs drives one
 * parameterised test, and separate tests cover probes, refused text and marker groups.
 */
#include "game/battle/level/LevelFile.h"

#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

using game::GameEnum;
using game::LevelFile;

namespace {

struct BadInput
{
    const char* name;
    const char* json;
    const char* logged;  // the error line names the object and what was skipped
    // Counts geometry only. It is 1 where a bad field is ignored and its shape kept, and 0 where
    // the shape itself is dropped or the fault lies in markers, triggers or probes.
    std::size_t shapes;  // what is kept
};

// clang-format off
constexpr BadInput Cases[] = {
    {"UnknownTopField", R"({"wheather": 1, "geometry": [{"shape": "box"}]})", "level: unknown field 'wheather'", 1},
    {"UnknownShapeField", R"({"geometry": [{"name": "Crate", "colour": 2}]})", "Crate: unknown field 'colour'", 1},
    {"UnknownShape", R"({"geometry": [{"name": "Blob", "shape": "torus"}]})", "Blob: unknown shape 'torus'", 0},
    {"FlatBox", R"({"geometry": [{"name": "Wall", "size": [2, 0, 1]}]})", "Wall: a box needs a positive size", 0},
    {"NotAVector", R"({"geometry": [{"name": "Wall", "position": [1, "x", 2]}]})", "Wall: 'position' is not three numbers", 1},
    {"RampWithoutLength", R"({"geometry": [{"name": "R", "shape": "ramp", "from": [0,0,0], "to": [0,0,0]}]})", "R: a ramp needs distinct", 0},
    {"IndexOutside", R"({"geometry": [{"name": "M", "shape": "mesh", "vertices": [[0,0,0],[1,0,0],[0,0,1]], "triangles": [0, 1, 3]}]})", "M: a triangle index is outside", 0},
    {"LooseTriangle", R"({"geometry": [{"name": "M", "shape": "mesh", "vertices": [[0,0,0],[1,0,0],[0,0,1]], "triangles": [0, 1]}]})", "M: 'triangles' must hold three", 0},
    {"UnknownLayer", R"({"geometry": [{"name": "Wall", "layer": "Lava"}]})", "Wall: unknown layer 'Lava'", 1},
    {"UnknownGroup", R"({"markers": {"Spawn": [[0, 0, 0]]}})", "markers: unknown group 'Spawn'", 0},
    {"BadMarker", R"({"markers": {"WayPoint": [[0, 0], [1, 0, 1]]}})", "WayPoint 0: not three numbers", 0},
    {"UnknownTrigger", R"({"triggers": [{"kind": "teleport"}]})", "trigger 0: unknown trigger kind 'teleport'", 0},
    {"FlatProbe", R"({"probes": [{"position": [0, 1, 0], "size": [10, 0, 10]}]})", "probe 0: a probe needs a positive size", 0},
};
// clang-format on

class LevelFileBadInput : public testing::TestWithParam<BadInput>
{
protected:
    testing_support::LogCapture log;
};

}  // namespace

TEST_P(LevelFileBadInput, TheFileAndObjectAreLoggedAndOnlyThatPartIsSkipped)
{
    std::optional<LevelFile> level = LevelFile::Parse(GetParam().json, "levels/test.json");
    ASSERT_TRUE(level.has_value());
    // The table may hold just the start of a message, as with the ramp that needs distinct ends.
    // Exactly one match also rules out reporting the same fault twice.
    EXPECT_EQ(log.Count(engine::LogLevel::Error, std::string("levels/test.json: ") + GetParam().logged), 1)
        << testing::PrintToString(log.Errors());
    EXPECT_EQ(level->shapes.size(), GetParam().shapes);
}

// The case name becomes part of the test's name, so it must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, LevelFileBadInput, testing::ValuesIn(Cases),
                         [](const testing::TestParamInfo<BadInput>& info) { return std::string(info.param.name); });

TEST(LevelFile, ProbesKeepTheirBoxProjectionAndBlendDistance)
{
    const std::optional<LevelFile> level = LevelFile::Parse(
        R"({"probes": [{"size": [4, 4, 4], "boxProjection": true, "blendDistance": 3}, {"size": [4, 4, 4]}]})",
        "levels/test.json");
    ASSERT_TRUE(level.has_value());
    ASSERT_EQ(level->probes.size(), 2u);
    EXPECT_TRUE(level->probes[0].boxProjection);
    EXPECT_FLOAT_EQ(level->probes[0].blendDistance, 3.0f);
    // The second probe leaves both fields out and so pins their defaults: no box projection and a
    // blend distance of 1.
    EXPECT_FALSE(level->probes[1].boxProjection);
    EXPECT_FLOAT_EQ(level->probes[1].blendDistance, 1.0f);
}

TEST(LevelFile, TextThatIsNoObjectIsRefused)
{
    testing_support::LogCapture log;
    // The first text is cut off, the second is valid JSON but an array. Both are refused.
    EXPECT_FALSE(LevelFile::Parse("[1, 2", "levels/broken.json").has_value());
    EXPECT_FALSE(LevelFile::Parse("[]", "levels/list.json").has_value());
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "levels/broken.json: not a JSON object"), 1);
}

TEST(LevelFile, EachModeNamesTheMarkerGroupsItLacks)
{
    const std::string teams = R"("Player": [[0,0,0]], "MultiMode/Team": [[0,0,0],[1,0,0],[2,0,0],[3,0,0],[4,0,0]],
        "MultiMode/Enemy": [[0,0,9],[1,0,9],[2,0,9],[3,0,9]])";
    std::optional<LevelFile> level = LevelFile::Parse(R"({"markers": {)" + teams + "}}", "levels/teams.json");
    ASSERT_TRUE(level.has_value());
    using Groups = std::vector<std::string>;
    // The Team group has its five markers and Enemy only four, so each mode tested here reports
    // Enemy. The single and chicken modes add the groups that only they need, and the order of the
    // list is part of the expectation.
    EXPECT_EQ(level->MissingGroupsFor(GameEnum::DEATH_MODE), (Groups{"MultiMode/Enemy (4 of 5)"}));
    EXPECT_EQ(level->MissingGroupsFor(GameEnum::SINGLE_MODE),
              (Groups{"MultiMode/Enemy (4 of 5)", "ZombieMode (0 of 1)"}));
    EXPECT_EQ(level->MissingGroupsFor(GameEnum::CHICKEN_MODE),
              (Groups{"MultiMode/Enemy (4 of 5)", "WayPoint (0 of 1)", "EquipPos (0 of 1)"}));
}
