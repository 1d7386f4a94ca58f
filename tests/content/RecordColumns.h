/*
 * Describes the shape each static table must have: its name, its columns in order with the kind of
 * their cells, and the allowed names for enum columns. AllRecordSpecs assembles these
 * descriptions, and tests run once for each entry. Names are compared exactly, letter case
 * included, so a change here has to go together with the same change in the table. The name arrays
 * live at namespace scope because the specs only point at them.
 */
#pragma once

#include <ostream>
#include <span>
#include <string_view>
#include <vector>

namespace content_test {

// The public properties of each static record type, letter for letter: a table's header must name exactly these,
// its first column being the row key. Enum cells hold member names.
enum class CellKind
{
    Int,
    Float,
    // Any content passes, an empty cell included.
    Text,
    Enum
};

struct ColumnSpec
{
    std::string_view name;
    CellKind kind = CellKind::Text;
    // The span does not own the names: it must refer to an array with static lifetime, as the ones
    // below, or copies of the spec would dangle.
    std::span<const std::string_view> members = {};  // for Enum columns, in value order
};

struct RecordSpec
{
    // Serves as the CSV file's name without folder and extension and also as the gtest case name,
    // so it must consist of letters, digits or underscores.
    std::string_view table;
    // Must not be empty, as the header test reads columns[0] without a check.
    std::vector<ColumnSpec> columns;  // columns[0] is the key
};

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of RecordSpec;
// it makes messages show the table name instead of raw bytes.
inline void PrintTo(const RecordSpec& spec, std::ostream* out) { *out << spec.table; }

// Cells must match these strings as they are spelled here; "Psitol" spelled otherwise in a row
// fails the enum check.
inline constexpr std::string_view WeaponTypeMembers[] = {"Psitol", "Submachine", "Rifle", "Sniper", "ShotGun"};
// "None" is a legal cell for the enum check, but the item tests have no slot of that name and
// reject it.
inline constexpr std::string_view EquipMembers[] = {"Helmet",   "Shoe",  "BodyArmor", "Glass",
                                                    "Medicine", "Glove", "None"};
inline constexpr std::string_view WeaponEquipMembers[] = {"Bullet", "Clip", "Barrel", "Mirror"};
// "None" has to stay first: the sprite test starts at index 1 to leave it out when it asks for one
// sprite per kind.
inline constexpr std::string_view SkillTypeMembers[] = {"None",     "Grenade", "Freeze",      "Smoke", "FireBomb",
                                                        "Platform", "Shield",  "NightVision", "Needle"};
// With a single member, each EquipSkillEnum cell can only read "None".
inline constexpr std::string_view EquipSkillMembers[] = {"None"};
inline constexpr std::string_view LevelGiftMembers[] = {"WEAPON", "SKILL", "BOX"};
inline constexpr std::string_view GameMembers[] = {"SINGLE_MODE", "ZOMBIE_MODE",    "MULTIPLAY_MODE", "SURVIVAL_MODE",
                                                   "DEATH_MODE",  "SPDEFENCE_MODE", "MATCH_MODE",     "CHICKEN_MODE"};
// Used twice: as the columns of LanguageData after its key, and as the list of languages in which
// each text row must be filled in.
inline constexpr std::string_view LanguageColumns[] = {"English",  "Germany", "Korean",   "Chinese",
                                                       "Japanese", "Arabic",  "Portugal", "Russian"};

// Builds a fresh list on each call. A table added here is picked up by the parameterized table
// tests without further change; the views in the copies stay valid because they refer to literals
// and the arrays above.
inline std::vector<RecordSpec> AllRecordSpecs()
{
    using K = CellKind;
    // The key is declared as text, so the cell check lets anything through; that it reads as a
    // number is tested with the language data.
    std::vector<ColumnSpec> language{{"Id", K::Text}};
    for (const std::string_view column : LanguageColumns)
        language.push_back({column, K::Text});
    // Shared by both event tables, which keeps their columns identical. ToKen comes first and is
    // therefore the key, so a token used twice is a duplicate key.
    const std::vector<ColumnSpec> event{{"ToKen", K::Text}, {"EventName", K::Text}, {"Des", K::Text}};
    // Only the place of the first column matters, since the header is otherwise compared as a set.
    // Kinds belong to one table: Number is an int in SingleModeData but a float in ZombieModeData.
    return {
        {"EventData", event},
        {"IOSEventData", event},
        {"GunData",
         {{"ID", K::Int},
          {"GunName", K::Text},
          {"Firepower", K::Float},
          {"Ammunition", K::Int},
          {"CriticalStrike", K::Float},
          {"Accuracy", K::Float},
          {"ReloadTime", K::Float},
          {"WeaponTypeEnum", K::Enum, WeaponTypeMembers},
          {"ShotSpeed", K::Float},
          {"Star", K::Int},
          {"Price", K::Int},
          {"Recoil", K::Float},
          {"ShowName", K::Text}}},
        {"EquipData",
         {{"ID", K::Int},
          {"Name", K::Text},
          {"Defence", K::Float},
          {"Health", K::Float},
          {"MoveSpeed", K::Float},
          {"Damage", K::Float},
          {"EquipSkillEnum", K::Enum, EquipSkillMembers},
          {"Star", K::Int},
          {"EquipEnum", K::Enum, EquipMembers},
          {"Level", K::Int},
          {"Strengthen", K::Float},
          {"RadioValue", K::Float}}},
        {"SkillData",
         {{"ID", K::Int},
          {"Name", K::Text},
          {"Duration", K::Float},
          {"Damage", K::Float},
          {"CD", K::Float},
          {"Range", K::Float},
          {"LevelLimit", K::Int},
          {"Star", K::Int},
          {"SkillTypeEnum", K::Enum, SkillTypeMembers},
          {"UpgradeMoney", K::Int},
          {"Grade", K::Int}}},
        {"WeaponEquipData",
         {{"ID", K::Int},
          {"Name", K::Text},
          {"Damage", K::Float},
          {"Bullet", K::Int},
          {"Accurate", K::Float},
          {"Critc", K::Float},
          {"Star", K::Int},
          {"WeaponEquipEnum", K::Enum, WeaponEquipMembers},
          {"RadioValue", K::Float}}},
        {"ZombieData",
         {{"Id", K::Int},
          {"Name", K::Text},
          {"Hp", K::Float},
          {"MoveSpeed", K::Float},
          {"RunSpeed", K::Float},
          {"AtkDmg", K::Float},
          {"AtkSpan", K::Float},
          {"AtkType", K::Int},
          {"AtkRange", K::Float},
          {"Skill", K::Text},
          {"Level", K::Int},
          {"JumpHight", K::Float}}},
        {"ZombieSkillData",
         {{"Id", K::Int}, {"Name", K::Text}, {"Cd", K::Float}, {"Args", K::Text}, {"Desc", K::Text}}},
        {"SingleModeData",
         {{"Id", K::Int},
          {"Hp", K::Float},
          {"Number", K::Int},
          {"InitSpan", K::Float},
          {"Level", K::Float},
          {"Damage", K::Float}}},
        {"ZombieModeData",
         {{"Id", K::Int},
          {"Type", K::Text},
          {"HpRadio", K::Float},
          {"DmgRadio", K::Float},
          {"Number", K::Float},
          {"InitSpan", K::Float}}},
        {"StageMissionData", {{"Id", K::Int}, {"StageType", K::Enum, GameMembers}}},
        {"LevelGiftData", {{"Level", K::Int}, {"GiftType", K::Enum, LevelGiftMembers}, {"GiftID", K::Int}}},
        {"LanguageData", language},
        {"MatchSceneData", {{"Id", K::Int}, {"SceneID", K::Int}}},
    };
}

}  // namespace content_test
