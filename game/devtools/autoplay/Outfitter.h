#pragma once
#include "game/framework/data/EquipData.h"
#include "game/framework/ui/UIPanelType.h"

#include <memory>

namespace game {

class GunData;

// What a player does with a battle's earnings before the next one, one tap at a time through the menus: buys the
// hardest-hitting gun the gun shop sells within the money or gold bars at hand (when it beats every owned gun),
// takes the owned gun that hits hardest now (its level, attachments and wear counted) as the main gun, upgrades it
// while its cards and money allow, and wears the strongest piece of each kind from the equipment bag.
class Outfitter
{
public:
    // The menu was entered again: the next steps go through the whole round from the shop on.
    void Restart() { stage = Stage::Shop; }
    // One opening, tap or close; false once the round is over and the battle may start.
    bool Step();

    // Damage per second of fire, the measure the choices above compare guns by.
    static float HitRate(float firepower, float shotInterval);
    // The gun the shop should sell now: the hardest-hitting one within its price that beats the owned guns.
    static std::shared_ptr<GunData> GunToBuy();
    // The owned gun that hits hardest with its level, attachments and wear.
    static int BestOwnedGun();
    // A bag piece stronger than what its body slot wears, or none.
    static std::shared_ptr<EquipData> PieceToWear();

private:
    enum class Stage
    {
        Shop,
        Arsenal,
        Equipment,
        Done,
    };

    bool ShopStep();
    bool ArsenalStep();
    bool EquipmentStep();
    void Next(Stage next);
    // Opens the panel when it is not on top yet: true when this step opened it.
    static bool Open(UIPanelType panel);
    static bool OnTop(UIPanelType panel);

    Stage stage = Stage::Shop;
    int taps = 0;  // in this stage; a stage that does not get its way within a few taps gives up
};

}  // namespace game
