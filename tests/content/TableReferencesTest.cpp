/*
 * Checks that the static tables agree with each other and with the ids, names and ranges fixed in
 * the tests. Table loads a file on first request and keeps it, and the tests read that shared copy
 * through const references, so their order does not matter. Typical checks walk the rows with the
 * typed reads, which also fail on a cell that does not convert; where one table refers to another,
 * the ids of the target are first collected in a set.
 */
#include "tests/content/CsvTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

namespace content_test {
namespace {

// Tables are read once per test run; every test only looks.
const CsvTable& Table(std::string_view name)
{
    // Map nodes do not move on insertion, so a reference handed out earlier stays valid while
    // further tables load; several tests hold two at once. std::less<> lets find take the view
    // without building a string.
    static std::map<std::string, CsvTable, std::less<>> loaded;
    auto found = loaded.find(name);
    // An absent file is cached as well, as a table without rows.
    if (found == loaded.end()) found = loaded.emplace(std::string(name), LoadTable(name)).first;
    return found->second;
}

// Repeated values collapse, and a cell that does not convert enters as 0 after its failure is
// recorded.
std::set<int> IntColumn(const CsvTable& table, std::string_view column)
{
    std::set<int> values;
    for (const CsvRow& row : table.rows)
        values.insert(table.Int(row, column));
    return values;
}

// --- Guns ---

TEST(GunData, HoldsTheGunsTheGameAsksForById)
{
    // 1-3 are the starting guns, 33/35/36 the sign-in gifts; the menus list and grant guns by these ids.
    const std::set<int> ids = IntColumn(Table("GunData"), "ID");
    // Guns beyond 36 are allowed; only gaps in this range fail.
    for (int id = 1; id <= 36; ++id)
        EXPECT_TRUE(ids.count(id)) << "no gun " << id;
}

TEST(GunData, NamesAreUniqueAndIncludeTheMenuModelsPoseGuns)
{
    const CsvTable& guns = Table("GunData");
    std::map<std::string, std::string> classByName;
    for (const CsvRow& row : guns.rows) {
        // emplace does not overwrite: for a repeated name it returns false and the class of the
        // first row stays.
        const bool added = classByName.emplace(guns.Text(row, "GunName"), guns.Text(row, "WeaponTypeEnum")).second;
        EXPECT_TRUE(added) << "GunName " << guns.Text(row, "GunName") << " twice: models and icons are found by it";
    }
    for (const char* name : {"ShotGun6", "SMG3", "SMG8", "RPG"})
        EXPECT_TRUE(classByName.count(name)) << name;
    // If RPG is absent, the index operator adds it with an empty class, so the comparison fails in
    // an orderly way.
    EXPECT_EQ(classByName["RPG"], "Rifle");
}

TEST(GunData, EveryGunClassHasAGun)
{
    const CsvTable& guns = Table("GunData");
    std::set<std::string> classes;
    for (const CsvRow& row : guns.rows)
        classes.insert(guns.Text(row, "WeaponTypeEnum"));
    // Equality works both ways: a class without a gun fails, and so does a class outside the five.
    EXPECT_EQ(classes, (std::set<std::string>{"Psitol", "Submachine", "Rifle", "Sniper", "ShotGun"}));
}

TEST(GunData, NumbersKeepTheGunRulesSound)
{
    const CsvTable& guns = Table("GunData");
    for (const CsvRow& row : guns.rows) {
        const std::string gun = guns.Text(row, "GunName");
        // Zero is excluded because the value is a divisor; a ShotSpeed of 0.1 gives a rate of 10.
        EXPECT_GT(guns.Float(row, "ShotSpeed"), 0.0f) << gun << ": the fire rate is 1 / ShotSpeed";
        EXPECT_GE(guns.Int(row, "Ammunition"), 1) << gun;
        const float accuracy = guns.Float(row, "Accuracy");
        // Both ends are allowed: an accuracy of exactly 0 or 100 passes.
        EXPECT_TRUE(accuracy >= 0.0f && accuracy <= 100.0f) << gun << ": above 100 the reaction delay turns negative";
        const int star = guns.Int(row, "Star");
        // 0 has to stay legal, as the free gun offer tested below needs a star-0 gun.
        EXPECT_TRUE(star >= 0 && star <= 5) << gun << ": each star takes 10 % of the recoil";
        EXPECT_GE(guns.Int(row, "Price"), 0) << gun;
        EXPECT_GT(guns.Float(row, "Firepower"), 0.0f) << gun;
        EXPECT_GE(guns.Float(row, "Recoil"), 0.0f) << gun;
    }
}

TEST(GunData, ANewPlayerGetsAFirstChargeGiftAndAFreeGunOffer)
{
    // A new save owns guns 1, 2 and 3: the gift is the first other row, the offer the first other star-0 gun.
    const CsvTable& guns = Table("GunData");
    bool gift = false;
    bool freeOffer = false;
    for (const CsvRow& row : guns.rows) {
        // Skips the guns a new save already owns, which can be neither gift nor offer.
        if (guns.Int(row, "ID") <= 3) continue;
        gift = true;
        // Once a star-0 gun is found, the Star cells of later rows are no longer read here.
        freeOffer = freeOffer || guns.Int(row, "Star") == 0;
    }
    EXPECT_TRUE(gift);
    EXPECT_TRUE(freeOffer);
}

// --- Player skills ---

TEST(SkillData, IdsRunFromOneInRowOrderOverAtLeastTheEightBotSkills)
{
    // Bots draw skills by row index 0-7; the level-up gift grants the skill whose id is the rank level.
    const CsvTable& skills = Table("SkillData");
    // Eight rows cover the row indexes 0 to 7 that the bots draw from.
    ASSERT_GE(skills.rows.size(), 8u);
    // The row at index i must hold id i + 1, so index 7 is skill 8, and a rank level can serve
    // directly as an id without hitting a gap.
    for (size_t i = 0; i < skills.rows.size(); ++i)
        EXPECT_EQ(skills.Int(skills.rows[i], "ID"), int(i) + 1);
}

TEST(SkillData, FixedIdsHaveTheKindsTheBotsThrowBuildAndHealWith)
{
    const CsvTable& skills = Table("SkillData");
    // The key is compared as text, so "1" is found but "01" would not be. The "(missing)" result
    // makes an absent row fail the comparison readably instead of dereferencing null.
    const auto typeOf = [&](int id) {
        const CsvRow* row = skills.Find(std::to_string(id));
        return row ? skills.Text(*row, "SkillTypeEnum") : std::string("(missing)");
    };
    EXPECT_EQ(typeOf(1), "Grenade");
    EXPECT_EQ(typeOf(2), "Needle");
    EXPECT_EQ(typeOf(3), "Smoke");
    EXPECT_EQ(typeOf(5), "FireBomb");
    EXPECT_EQ(typeOf(7), "Freeze");
    // Ids 4 and 8 may hold the two kinds in either order; if both had the same kind, the set would
    // have one element and fail.
    const std::set<std::string> builds{typeOf(4), typeOf(8)};
    EXPECT_EQ(builds, (std::set<std::string>{"Platform", "Shield"}));
}

TEST(SkillData, EveryKindHasARowWithACooldownAndTheDurationItUses)
{
    const CsvTable& skills = Table("SkillData");
    // The kinds whose Duration must be above zero. Grenade and Needle are left out, so their
    // Duration is not checked.
    const std::set<std::string> lasting{"Smoke", "FireBomb", "Freeze", "Platform", "Shield", "NightVision"};
    std::set<std::string> kinds;
    for (const CsvRow& row : skills.rows) {
        const std::string kind = skills.Text(row, "SkillTypeEnum");
        kinds.insert(kind);
        EXPECT_NE(kind, "None");
        EXPECT_GT(skills.Float(row, "CD"), 0.0f) << kind << ": the button's fill divides by the cooldown";
        if (lasting.count(kind)) {
            EXPECT_GT(skills.Float(row, "Duration"), 0.0f) << kind;
        }
    }
    // SkillTypeMembers has nine names including "None", which is refused above; eight different
    // kinds therefore means that none is missing.
    EXPECT_EQ(kinds.size(), 8u);
}

TEST(SkillData, TheStartingSkillIsOpenAndEveryGiftIsUsableWhenGiven)
{
    const CsvTable& skills = Table("SkillData");
    const CsvRow* first = skills.Find("1");
    // Fatal, because the row is dereferenced on the next line.
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(skills.Int(*first, "Star"), 1) << "the lucky wheel offers owned star-1 skills";
    for (const CsvRow& row : skills.rows) {
        // A skill is given at the rank equal to its id, so its limit must not be higher: id 5 with
        // limit 6 would arrive one rank too early.
        EXPECT_LE(skills.Int(row, "LevelLimit"), skills.Int(row, "ID"))
            << skills.Text(row, "Name") << " would be granted at a rank that has not unlocked it";
    }
}

// --- Equipment and attachments ---

struct SlotTable
{
    const char* table;
    // The column that names the slot of a row.
    const char* kindColumn;
    // Also defines the legal slots: a row whose slot is no key here fails.
    std::map<std::string, std::string> statBySlot;  // the one stat each slot carries
    // The columns checked on each row: the slot's own stat must be above zero and the others
    // exactly zero.
    std::vector<std::string> statColumns;
};

void PrintTo(const SlotTable& spec, std::ostream* out) { *out << spec.table; }

class ItemTemplates : public ::testing::TestWithParam<SlotTable>
{};

// Runs once for each item table. The first loop checks the rows one by one and counts their names;
// the second uses the counts to prove that stars 1 to 5 of each slot occur exactly once.
TEST_P(ItemTemplates, OneRowPerSlotAndStarNamedAfterBoth)
{
    // The reward maker finds a rolled item's id by the name slot + star.
    const SlotTable& spec = GetParam();
    const CsvTable& items = Table(spec.table);
    std::map<std::string, int> seen;
    for (const CsvRow& row : items.rows) {
        const std::string slot = items.Text(row, spec.kindColumn);
        const int star = items.Int(row, "Star");
        // Fatal, because statBySlot.at below would throw for an unknown slot.
        ASSERT_TRUE(spec.statBySlot.count(slot)) << spec.table << " line " << row.line << ": slot " << slot;
        EXPECT_EQ(items.Text(row, "Name"), slot + std::to_string(star));
        ++seen[items.Text(row, "Name")];
        for (const std::string& stat : spec.statColumns) {
            // For a Helmet, Defence must be above zero while Health, MoveSpeed and Damage must be
            // 0.
            if (stat == spec.statBySlot.at(slot)) {
                EXPECT_GT(items.Float(row, stat), 0.0f) << items.Text(row, "Name");
            } else {
                EXPECT_EQ(items.Float(row, stat), 0.0f) << items.Text(row, "Name") << " " << stat;
            }
        }
    }
    // The index operator adds an unseen name with count 0, so a missing item shows as 0 and a
    // repeated one as 2 or more. EquipData needs 6 x 5 = 30 such rows and WeaponEquipData 4 x 5 =
    // 20.
    for (const auto& [slot, stat] : spec.statBySlot) {
        for (int star = 1; star <= 5; ++star)
            EXPECT_EQ(seen[slot + std::to_string(star)], 1) << slot << star;
    }
}

// In WeaponEquipData "Bullet" is both a slot and a stat column: the slot Bullet carries Damage,
// while the slot Clip carries the stat Bullet. Keep the two apart when editing these lists.
INSTANTIATE_TEST_SUITE_P(
    Datas, ItemTemplates,
    ::testing::Values(SlotTable{"EquipData",
                                "EquipEnum",
                                {{"Helmet", "Defence"},
                                 {"Glass", "Defence"},
                                 {"Shoe", "MoveSpeed"},
                                 {"BodyArmor", "Health"},
                                 {"Medicine", "Health"},
                                 {"Glove", "Damage"}},
                                {"Defence", "Health", "MoveSpeed", "Damage"}},
                      SlotTable{"WeaponEquipData",
                                "WeaponEquipEnum",
                                {{"Bullet", "Damage"}, {"Clip", "Bullet"}, {"Barrel", "Critc"}, {"Mirror", "Accurate"}},
                                {"Damage", "Bullet", "Critc", "Accurate"}}),
    [](const auto& info) { return std::string(info.param.table); });

TEST(EquipData, ItemsCarryNoEquipSkillAndStartUnstrengthened)
{
    const CsvTable& items = Table("EquipData");
    for (const CsvRow& row : items.rows) {
        EXPECT_EQ(items.Text(row, "EquipSkillEnum"), "None") << items.Text(row, "Name");
        EXPECT_EQ(items.Int(row, "Level"), 0) << items.Text(row, "Name");
        EXPECT_EQ(items.Float(row, "Strengthen"), 0.0f) << items.Text(row, "Name");
    }
}

// --- Zombies, bots and waves ---

TEST(ZombieData, NamesAreUniqueAndTheFixedKindsExist)
{
    // Zombie 1 is what the test scene spawns by default; the summon skill makes the template "小蜘蛛".
    const CsvTable& zombies = Table("ZombieData");
    std::set<std::string> names;
    for (const CsvRow& row : zombies.rows) {
        EXPECT_TRUE(names.insert(zombies.Text(row, "Name")).second) << zombies.Text(row, "Name");
        EXPECT_GT(zombies.Float(row, "Hp"), 0.0f) << zombies.Text(row, "Name");
        EXPECT_GT(zombies.Float(row, "AtkSpan"), 0.0f) << zombies.Text(row, "Name");
    }
    EXPECT_NE(zombies.Find("1"), nullptr);
    // The name is compared byte by byte, so this source and the table must use the same encoding.
    EXPECT_TRUE(names.count("小蜘蛛"));
}

TEST(ZombieData, WaveTiersRunFromOneWithoutGaps)
{
    const CsvTable& zombies = Table("ZombieData");
    std::set<int> tiers;
    for (const CsvRow& row : zombies.rows) {
        const int level = zombies.Int(row, "Level");
        // Rows at level 0 belong to no tier and must not count towards the numbering.
        if (level >= 1) tiers.insert(level);
    }
    // Fatal, because begin() and rbegin() are dereferenced next.
    ASSERT_FALSE(tiers.empty());
    EXPECT_EQ(*tiers.begin(), 1);
    // Distinct tiers from 1 up have no gap exactly when their count equals the highest: 1, 2, 4
    // are three tiers but end at 4.
    EXPECT_EQ(int(tiers.size()), *tiers.rbegin()) << "a tier without zombies leaves an empty draw list";
}

TEST(ZombieData, BotsAndTheSummonedSpiderStayOutOfTheWaveTiers)
{
    // Level 0 keeps a row out of the tier lists, so a wave never loads a bot or minion as a zombie template.
    const CsvTable& zombies = Table("ZombieData");
    for (const char* id : {"2001", "2002", "2003", "2004", "2005"}) {
        const CsvRow* bot = zombies.Find(id);
        ASSERT_NE(bot, nullptr) << "bot row " << id;
        EXPECT_EQ(zombies.Int(*bot, "Level"), 0) << id;
        EXPECT_EQ(zombies.Int(*bot, "AtkType"), 0) << id;
    }
    for (const CsvRow& row : zombies.rows) {
        // This row is found by its name, as the test fixes no id for it.
        if (zombies.Text(row, "Name") == "小蜘蛛") {
            EXPECT_EQ(zombies.Int(row, "Level"), 0);
        }
    }
}

TEST(ZombieData, SkillListsNameExistingZombieSkills)
{
    const CsvTable& zombies = Table("ZombieData");
    const std::set<int> skillIds = IntColumn(Table("ZombieSkillData"), "Id");
    for (const CsvRow& row : zombies.rows) {
        const std::string skills = zombies.Text(row, "Skill");
        // A zombie without skills is legal, but Split would still give one empty piece, which
        // ParseInt rejects; hence the early skip.
        if (skills.empty()) continue;
        for (const std::string& part : Split(skills, '&')) {
            const auto id = ParseInt(part);
            // The id is dereferenced only if the piece parsed; "3&&5" fails through its empty
            // middle piece.
            EXPECT_TRUE(id && skillIds.count(*id)) << zombies.Text(row, "Name") << " skill \"" << part << "\"";
        }
    }
}

TEST(ZombieSkillData, NamesAreUniqueTreeVariableStems)
{
    const CsvTable& skills = Table("ZombieSkillData");
    std::set<std::string> names;
    for (const CsvRow& row : skills.rows) {
        const std::string name = skills.Text(row, "Name");
        EXPECT_TRUE(names.insert(name).second) << name;
        // The name is appended to "Can", so a skill named Jump would use CanJump; a blank would
        // end up inside the variable name.
        EXPECT_EQ(name.find(' '), std::string::npos) << name << " becomes the tree variable Can" << name;
        // Zero is allowed here, unlike the CD of player skills, which is a divisor.
        EXPECT_GE(skills.Float(row, "Cd"), 0.0f) << name;
    }
}

TEST(ZombieModeData, HasARowForEveryStageMissionAndEnoughEndlessLevels)
{
    // Mission n = stage x 10 + mission - 10 over 100 stages; the endless modes read row n at level n, one zombie
    // every 5 s, and win at 300 kills.
    const CsvTable& waves = Table("ZombieModeData");
    // The formula gives 1 x 10 + 1 - 10 = 1 for the first mission and 100 x 10 + 10 - 10 = 1000
    // for the last, so 1000 rows cover all stages.
    ASSERT_GE(waves.rows.size(), 1000u);
    // Ids without gaps in row order make row n findable by level or mission number.
    for (size_t i = 0; i < waves.rows.size(); ++i)
        EXPECT_EQ(waves.Int(waves.rows[i], "Id"), int(i) + 1);
}

TEST(ZombieModeData, EveryWaveDrawsFromTiersThatHoldZombies)
{
    const CsvTable& waves = Table("ZombieModeData");
    std::set<int> tiers;
    const CsvTable& zombies = Table("ZombieData");
    for (const CsvRow& row : zombies.rows)
        tiers.insert(zombies.Int(row, "Level"));
    // Level 0 is no tier, so a wave that names 0 must fail even though zombies with that level
    // exist.
    tiers.erase(0);
    for (const CsvRow& row : waves.rows) {
        const std::string type = waves.Text(row, "Type");
        // No skip for an empty cell as with zombie skills: its single empty piece does not parse,
        // so a wave without a tier fails.
        for (const std::string& part : Split(type, '&')) {
            const auto tier = ParseInt(part);
            EXPECT_TRUE(tier && tiers.count(*tier)) << "wave " << row.cells[0] << " tier \"" << part << "\"";
        }
        // Number is a float column in this table, and below 1 the wave would not hold a whole
        // zombie.
        EXPECT_GE(waves.Float(row, "Number"), 1.0f) << "wave " << row.cells[0];
        EXPECT_GT(waves.Float(row, "InitSpan"), 0.0f) << "wave " << row.cells[0];
        EXPECT_GT(waves.Float(row, "HpRadio"), 0.0f) << "wave " << row.cells[0];
        EXPECT_GT(waves.Float(row, "DmgRadio"), 0.0f) << "wave " << row.cells[0];
    }
}

TEST(SingleModeData, TheDefaultStageRowExistsAndEveryRowSpawns)
{
    // Row 1 is both the single stage's row and the team matches' row of a new save.
    const CsvTable& stages = Table("SingleModeData");
    EXPECT_NE(stages.Find("1"), nullptr);
    for (const CsvRow& row : stages.rows) {
        EXPECT_GE(stages.Int(row, "Number"), 1) << "row " << row.cells[0];
        EXPECT_GT(stages.Float(row, "InitSpan"), 0.0f) << "row " << row.cells[0];
    }
}

// --- Small tables ---

TEST(LevelGiftData, GiftsPointAtRealGunsSkillsAndBoxes)
{
    const CsvTable& gifts = Table("LevelGiftData");
    const std::set<int> guns = IntColumn(Table("GunData"), "ID");
    const std::set<int> skills = IntColumn(Table("SkillData"), "ID");
    for (const CsvRow& row : gifts.rows) {
        const std::string kind = gifts.Text(row, "GiftType");
        const int id = gifts.Int(row, "GiftID");
        // Anything but WEAPON and SKILL is judged as a box; the enum check on GiftType leaves BOX
        // as the only other kind.
        const bool known = kind == "WEAPON"  ? guns.count(id) > 0
                           : kind == "SKILL" ? skills.count(id) > 0
                                             : id >= 1 && id <= 3;  // box levels
        EXPECT_TRUE(known) << "level " << row.cells[0] << ": " << kind << " " << id;
    }
}

TEST(MatchSceneData, ElevenRowsPointAtTheTeamMatchScenes)
{
    // The scene index cycles through ids 1..11; the team-match scenes are build indexes 4 to 14.
    const CsvTable& scenes = Table("MatchSceneData");
    // The set hides a repeated id, but Id is the key column, where ParseTable reports repeats as
    // an error.
    EXPECT_EQ(IntColumn(scenes, "Id"), (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    for (const CsvRow& row : scenes.rows) {
        const int scene = scenes.Int(row, "SceneID");
        // Only the range is checked, so two ids may point at the same scene.
        EXPECT_TRUE(scene >= 4 && scene <= 14) << "id " << row.cells[0] << " scene " << scene;
    }
}

class EventTokens : public ::testing::TestWithParam<const char*>
{};

TEST_P(EventTokens, MapEveryEventTheGameSends)
{
    const CsvTable& events = Table(GetParam());
    std::set<std::string> names;
    for (const CsvRow& row : events.rows)
        names.insert(events.Text(row, "EventName"));
    // Only these names are required; further events in the table do no harm.
    for (const char* name : {"open", "set_player_id", "stage_start", "match_start", "stage_end", "ad", "deeplink"}) {
        EXPECT_TRUE(names.count(name)) << GetParam() << " has no token for " << name;
    }
}

// Without a name function gtest numbers the cases, so a failure under /0 concerns EventData and
// one under /1 IOSEventData.
INSTANTIATE_TEST_SUITE_P(Datas, EventTokens, ::testing::Values("EventData", "IOSEventData"));

}  // namespace
}  // namespace content_test
