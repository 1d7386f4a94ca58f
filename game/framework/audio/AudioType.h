#pragma once
#include <array>
#include <cstdint>
#include <string>

namespace game {

// Every sound of the game; each name is also its clip's path under "Audio/".
enum class AudioType : std::int32_t
{
    mainbgm,
    click,
    equip,
    choose,
    start,
    wrong,
    buy,
    levelup,
    money,
    change,
    shootother0,
    shootother1,
    shootother2,
    citiao,
    jiangli,
    zombieBGM,
    newWeapon,
    normalShot,
    headShot,
    startGame,
    Death,
    fail,
    win,
    injured1,
    injured2,
    injured3,
    lowHealth,
    rewardInBag,
    gradeup,
    knifeHit,
    playerDead,
    nightSee,
    countdown,
    bulletdrop,
    enemyDie,
    levelReward,
    matchWin,
    matchLoose,
    complete,
    killingSpree,
    multiKill,
    megaKill,
    dominating,
    godLike,
    massacre,
    unstoppable,
    rampage,
    sneer1,
    sneer2,
    sneer3,
    sneer4,
    sneer5,
    sneer6,
    Revive,
    Build,
    Fire,
    Smoke,
    Needle,
    Freeze,
    Explosion,
    RankUp,
    Fresh,
    GetBox,
    RotatePrize,
    Select,
    knife,
};

inline constexpr int AudioTypeCount = 66;

// The value's name; the number as text for a value outside the list.
std::string ToString(AudioType type);

}  // namespace game
