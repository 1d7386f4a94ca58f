#pragma once
#include "engine/core/SceneObject.h"
#include "game/framework/data/GunData.h"

#include <memory>

namespace game {

// The shop's price rule, shared by the gun shop and the arsenal's cards: a star-1 gun costs money, any other gold
// bars, and a gun priced 0 is free for a rewarded video.
namespace GunPurchase {

enum class Currency
{
    Money,
    Gold,
    Video,
};

Currency CurrencyOf(const GunData& gun);
// Charges the price and opens the new-gun panel, which grants the gun: true. A refused charge plays `wrong` and
// changes nothing; a free gun asks for a video, whose reward opens the panel later: both false.
// `freeCard` is the shop card the video's reward hides.
bool Buy(const std::shared_ptr<GunData>& gun, engine::SceneObject* freeCard = nullptr);

}  // namespace GunPurchase
}  // namespace game
