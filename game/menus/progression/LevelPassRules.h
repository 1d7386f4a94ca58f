#pragma once
#include "game/framework/save/RewardCardItem.h"
#include "game/framework/save/SaveContainers.h"

#include <memory>

namespace game {

class SaveData;

// The rewards of the level pass: row L's free reward by L mod 4, its premium reward by L mod 5. Rewards are made
// when an unlocked row is first shown, stored in the save and kept.
namespace LevelPassRules {

constexpr int Levels = 100;

// A new reward of that track and level (rolled items and random owned guns, skills or tattoos).
std::shared_ptr<RewardCardItem> MakeReward(bool premium, int level);
// Whether a stored card still names what it grants (an item, a gun, a skill, an amount or a tattoo).
bool HasContent(const RewardCardItem& card);
// Row L's stored reward, made (and stored, appending every missing level up to L in order) when there is none,
// and made again in place when it has lost its content.
std::shared_ptr<RewardCardItem> RewardOf(SaveList<std::shared_ptr<RewardCardItem>>& track, bool premium, int level);

}  // namespace LevelPassRules
}  // namespace game
