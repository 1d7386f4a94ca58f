/*
 * Turns a sound id into its name by using the enum's number as an index into a table. AudioManager
 * builds clip paths from the result and AudioEvent matches event texts against it, so a changed
 * name affects both.
 */
#include "game/framework/audio/AudioType.h"

#include <array>
#include <string_view>

namespace game {

namespace {
// Must follow the enum's order and count: a name out of place gives ids the wrong clip, and a list
// that is too short compiles but leaves empty names at the end.
constexpr std::array<std::string_view, AudioTypeCount> Names = {
    "mainbgm",   "click",      "equip",       "choose",      "start",       "wrong",       "buy",        "levelup",
    "money",     "change",     "shootother0", "shootother1", "shootother2", "citiao",      "jiangli",    "zombieBGM",
    "newWeapon", "normalShot", "headShot",    "startGame",   "Death",       "fail",        "win",        "injured1",
    "injured2",  "injured3",   "lowHealth",   "rewardInBag", "gradeup",     "knifeHit",    "playerDead", "nightSee",
    "countdown", "bulletdrop", "enemyDie",    "levelReward", "matchWin",    "matchLoose",  "complete",   "killingSpree",
    "multiKill", "megaKill",   "dominating",  "godLike",     "massacre",    "unstoppable", "rampage",    "sneer1",
    "sneer2",    "sneer3",     "sneer4",      "sneer5",      "sneer6",      "Revive",      "Build",      "Fire",
    "Smoke",     "Needle",     "Freeze",      "Explosion",   "RankUp",      "Fresh",       "GetBox",     "RotatePrize",
    "Select",    "knife"};
}  // namespace

std::string ToString(AudioType type)
{
    const auto index = static_cast<std::int32_t>(type);
    // Guards the index on both sides: 29 gives "knifeHit", while 66 gives "66".
    if (index < 0 || index >= AudioTypeCount) return std::to_string(index);
    return std::string(Names[std::size_t(index)]);
}

}  // namespace game
