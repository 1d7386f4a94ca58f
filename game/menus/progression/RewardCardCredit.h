#pragma once
#include "game/framework/save/RewardCardItem.h"

#include <memory>

namespace game {

class MediumManager;
class SaveData;

// Puts the item of a reward card where the save keeps it: gun and skill cards on their owned record, equipment and
// attachments in their bags, a tattoo among the owned ones. Money and gold-bar cards are paid as sums by the
// reward panel and are not handled here.
namespace RewardCardCredit {

// False (with an error line) when the card names nothing the save can take, e.g. cards of a gun not owned.
bool Credit(SaveData& save, const RewardCardItem& card);
// The lucky wheel's single card, made from the facade's open-card fields.
std::shared_ptr<RewardCardItem> FromOpenCard(const MediumManager& medium);

}  // namespace RewardCardCredit
}  // namespace game
