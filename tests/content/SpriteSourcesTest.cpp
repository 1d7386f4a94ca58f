/*
 * Checks the sprite sources against the names looked up and against the list in sprites.txt, in
 * both directions. AtlasCases collects the names for each atlas from table columns, number ranges
 * and fixed lists, and SpriteList reads the listed sizes. The parameterized test goes from each
 * name to its SVG file and list entry; the last test goes from each list entry back to an atlas
 * and a file.
 */
#include "tests/content/CsvTable.h"
#include "tests/content/RecordColumns.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>

namespace content_test {
namespace {

struct AtlasCase
{
    std::string atlas;
    std::vector<std::string> sprites;  // every name the game looks up in this atlas
};

void PrintTo(const AtlasCase& c, std::ostream* out) { *out << c.atlas; }

// Both ends are included: "Box" with 1 and 3 gives Box1, Box2 and Box3, and an empty prefix gives
// bare numbers.
std::vector<std::string> Numbered(std::string_view prefix, int first, int last)
{
    std::vector<std::string> names;
    for (int i = first; i <= last; ++i)
        names.push_back(std::string(prefix) + std::to_string(i));
    return names;
}

// Returns copies, since the table is gone on return. An absent table gives an empty list without a
// failure here; a missing column fails once for each row.
std::vector<std::string> Column(std::string_view table, std::string_view column)
{
    const CsvTable rows = LoadTable(table);
    std::vector<std::string> values;
    for (const CsvRow& row : rows.rows)
        values.push_back(rows.Text(row, column));
    return values;
}

std::string Lower(std::string_view text)
{
    std::string lower(text);
    // The cast matters: tolower is undefined for a negative char, which a non-ASCII byte can be.
    for (char& c : lower)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

std::vector<AtlasCase> AtlasCases()
{
    std::vector<std::string> items = Column("EquipData", "Name");
    // The temporary vector lives until the loop ends and nobody else uses it, so its strings can
    // be moved out.
    for (std::string& name : Column("WeaponEquipData", "Name"))
        items.push_back(std::move(name));
    // The skill bar shows a skill by its kind, the menus by its row name.
    std::vector<std::string> skills = Column("SkillData", "Name");
    // Starts at 1 to leave out "None", which has no sprite to look up.
    for (size_t i = 1; i < std::size(SkillTypeMembers); ++i)
        skills.emplace_back(SkillTypeMembers[i]);
    std::vector<std::string> modes = Numbered("Stage", 1, 10);
    for (std::string& name : Numbered("Zombie", 1, 6))
        modes.push_back(std::move(name));
    std::vector<std::string> other = Numbered("Money", 1, 4);
    for (std::string& name : Numbered("Gold", 1, 4))
        other.push_back(std::move(name));
    for (std::string& name : Numbered("Box", 1, 3))
        other.push_back(std::move(name));
    for (const char* name :
         {"Icon_money", "Icon_Money1", "Icon_Money2", "Icon_Gold1", "Icon_Gold2", "RewardLock", "RemoveAd"}) {
        other.emplace_back(name);
    }
    // A stat row shows the sprite of its stat's member name in lower case.
    for (const char* stat :
         {"DEFENSE", "HEALTH", "AGILE", "DAMAGE", "Firepower", "Ammunition", "CriticalStrike", "Accuracy"}) {
        // "CriticalStrike" is thus looked up as "criticalstrike".
        other.push_back(Lower(stat));
    }
    // The atlas names are at once folders under sprites/, prefixes in sprites.txt and test case
    // names.
    return {
        {"CountryAtlas", Numbered("", 1, 42)},
        {"WeaponAtlas", Column("GunData", "GunName")},
        {"AvatarAtlas", Numbered("", 1, 24)},
        {"EquipIconAtlas", items},
        {"SkillAtlas", skills},
        {"NumberAtlas", Numbered("", 0, 9)},
        {"RankIconAtlas", Numbered("", 1, 31)},
        {"PhizAtlas", Numbered("sneer", 1, 6)},
        {"ModeAtlas", modes},
        {"OtherAtlas", other},
    };
}

// The sizes stay 0 when a line lacks its numbers or they do not parse, which the last test
// reports.
struct ListedSprite
{
    int width = 0;
    int height = 0;
};

// "atlas/sprite width height" lines of assets/sprites/sprites.txt.
std::map<std::string, ListedSprite> SpriteList()
{
    std::map<std::string, ListedSprite> listed;
    // A missing list reads as empty text and leaves the map empty; the last test checks for that.
    std::istringstream lines(ReadAsset("sprites/sprites.txt").value_or(""));
    std::string line;
    while (std::getline(lines, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string name;
        ListedSprite size;
        // Fields are split at white space, so a sprite name cannot contain a blank.
        fields >> name >> size.width >> size.height;
        // If a name is listed twice, the later line wins.
        listed[name] = size;
    }
    return listed;
}

class SpriteAtlas : public ::testing::TestWithParam<AtlasCase>
{};

TEST_P(SpriteAtlas, HasASourceForEverySpriteTheGameLooksUp)
{
    const AtlasCase& c = GetParam();
    const auto listed = SpriteList();
    for (const std::string& sprite : c.sprites) {
        const std::string name = c.atlas + "/" + sprite;
        const auto svg = ReadAsset("sprites/" + name + ".svg");
        // Fatal, because svg is dereferenced next; the first absent file therefore ends the check
        // of this atlas.
        ASSERT_TRUE(svg) << "no source for " << name;
        // rfind from position 0 tests the beginning only: a file that opens with an XML
        // declaration fails.
        EXPECT_EQ(svg->rfind("<svg ", 0), 0u) << name << " is not an SVG document";
        const auto entry = listed.find(name);
        ASSERT_NE(entry, listed.end()) << name << " is missing from sprites.txt";
        // The attributes must stand in this order and form: a listed 64 by 32 needs width="64"
        // height="32" in the file.
        const std::string size = "width=\"" + std::to_string(entry->second.width) + "\" height=\"" +
                                 std::to_string(entry->second.height) + "\"";
        EXPECT_NE(svg->find(size), std::string::npos) << name << " differs from its listed size";
    }
}

// gtest evaluates AtlasCases() while registering, so the tables are read before the first test
// starts.
INSTANTIATE_TEST_SUITE_P(Sprites, SpriteAtlas, ::testing::ValuesIn(AtlasCases()),
                         [](const auto& info) { return info.param.atlas; });

TEST(SpriteList, NamesOnlyExistingSourcesInTheTenAtlases)
{
    std::set<std::string> atlases;
    for (const AtlasCase& c : AtlasCases())
        atlases.insert(c.atlas);
    const auto listed = SpriteList();
    ASSERT_FALSE(listed.empty());
    for (const auto& [name, size] : listed) {
        // The part before the first "/" is the atlas; a name without a slash is taken whole and
        // matches none of them.
        EXPECT_TRUE(atlases.count(name.substr(0, name.find('/')))) << name;
        EXPECT_TRUE(std::filesystem::exists(AssetsDir() + "/sprites/" + name + ".svg")) << name;
        EXPECT_GT(size.width, 0) << name;
        EXPECT_GT(size.height, 0) << name;
    }
}

}  // namespace
}  // namespace content_test
