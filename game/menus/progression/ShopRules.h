#pragma once
#include "game/framework/save/PurchaseReward.h"
#include "game/framework/state/PurchaseData.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// The numbers of the shop: fly-in pieces, the badges of an offer, amounts and prices read from the catalogue's
// text, and the offer's product in the platform's store.
namespace ShopRules {

// Coins flying in for a money pack bought at that price in gold bars.
int CardFlyInCount(int price);
// Pieces flying in for a gold-bar pack of that amount.
int PackFlyInCount(int amount);
// The badges of an offer, in order: the multiplier's decimal value, then "ad". None without a bonus record.
std::vector<std::string> Badges(const PurchaseReward* bonus);
// Decimal digits of the catalogue; none (with an error line naming the offer) for any other text.
std::optional<int> Amount(const PurchaseData& offer, std::string_view text);
// The multiplier suffix of a dialog line; empty for a multiplier of 1.
std::string BonusSuffix(int bei);
// The save's bonus record of the offer, or none.
PurchaseReward* Bonus(int offerId);
// A catalogue text as the shop shows it: the words of the catalogue (the packs' names, the price of the packs that
// are not on sale yet) in the player's language, amounts and prices as they stand.
std::string Shown(const std::string& catalogueText);
// The store product that pays for an offer.
std::string ProductId(const PurchaseData& offer);

}  // namespace ShopRules
}  // namespace game
