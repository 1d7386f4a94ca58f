#pragma once
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "game/framework/save/RewardCardItem.h"

#include <memory>
#include <string>
#include <string_view>

namespace game {

class PaintItem;

// How reward cards look in the menus: the picture of a card's item and the sizing of item icons.
namespace RewardCardLook {

// The gun's icon, the skill's or item's atlas sprite, or the tattoo's picture; none for money and gold bars.
std::shared_ptr<engine::Sprite> ItemPicture(const RewardCardItem& card);
// The name a card shows the player: the gun's or skill's name, an item's slot in words with its stars ("Body
// Armor 3★" for the template "BodyArmor3"), the localised tattoo word with its number; empty for money and gold.
std::string ShownName(const RewardCardItem& card);
// "BodyArmor" -> "Body Armor".
std::string SpacedWords(std::string_view member);
// Shows `sample` for a tattoo card, filming tattoo `id` as a reward card shows it (no use state), and hides it for
// any other card; whether it is shown.
bool ShowTattooSample(PaintItem* sample, bool tattoo, int id, int index);
// Sets the sprite at its native size, then scales the image uniformly to that width (or height).
void FitIcon(engine::Image& image, std::shared_ptr<engine::Sprite> sprite, float size, bool byHeight = false);

}  // namespace RewardCardLook
}  // namespace game
