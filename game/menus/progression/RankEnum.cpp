#include "game/menus/progression/RankEnum.h"

#include <algorithm>

namespace game {

std::string RankShowName(RankEnum rank)
{
    std::string name(EnumName(rank));
    std::replace(name.begin(), name.end(), '_', ' ');
    return name;
}

std::string_view RankSubGrade(int rankPoint)
{
    if (rankPoint < 20) return "V";
    if (rankPoint < 40) return "IV";
    if (rankPoint < 60) return "III";
    if (rankPoint < 80) return "II";
    return "I";
}

std::string RankTitle(int rankLevel, int rankPoint, int rankLevelCount)
{
    if (rankLevel >= 31) return RankShowName(RankEnum::GEN_M) + " " + std::to_string(rankLevelCount);
    // A save below the first level shows the first rank rather than no name.
    const int index = std::max(rankLevel, 1) - 1;
    return RankShowName(static_cast<RankEnum>(index)) + " " + std::string(RankSubGrade(rankPoint));
}

}  // namespace game
