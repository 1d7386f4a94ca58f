#pragma once
#include "game/framework/data/GunData.h"

#include <memory>
#include <string>
#include <vector>

namespace game {

// One participant of a match, or one generated bot. UIDs: 1000 the player, 1001-1004 the player's team-mates,
// 2000-2004 the opponents, -1000 the battle royale's and the tutorial's bots; as attackers also 1234 the circle,
// 0 the environment and 1 traps. Killers from 1 to 1999 count for the blue side, 2000 and above for the red.
class SportPlayerInfo
{
public:
    int UID = 0;
    std::string Name;  // also the name of the body's scene object
    int Avatar = 0;    // 1 to 24 for generated participants
    int Country = 0;   // 1 to 42 for generated participants
    int Level = 0;
    int RankPoint = 0;
    std::shared_ptr<::game::GunData> GunData;     // a row of the gun table; its type picks the body template
    std::shared_ptr<std::vector<int>> SkillList;  // skill ids the bot may use; none for the player's record
    bool IsPlayer = false;
    bool IsBadGuy = false;  // a recurring rival from the save's rival list
    bool IsWin = false;     // the arena bracket's winner flag
    int Died = 0;
    int Score = 0;  // kills in the battle
    float coverRange = 0.0f;
    float Health = 0.0f;    // the body's maximum health
    float Damage = 0.0f;    // per shot
    float Accurate = 0.0f;  // aim spread: larger misses more
    float SkillRange = 0.0f;
};

}  // namespace game
