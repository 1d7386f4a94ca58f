#include "game/battle/BattleLayers.h"

#include "engine/core/Layers.h"
#include "engine/physics/Physics.h"

#include <array>
#include <utility>

namespace game {
namespace {

constexpr std::array<std::pair<int, std::string_view>, 8> Names{{
    {BattleLayers::Player, "Player"},
    {BattleLayers::Team, "Team"},
    {BattleLayers::Enemy, "Enemy"},
    {BattleLayers::Floor, "Floor"},
    {BattleLayers::Cover, "Cover"},
    {BattleLayers::Bound, "Bound"},
    {BattleLayers::Trigger, "Trigger"},
    {BattleLayers::PlayerTrigger, "PlayerTrigger"},
}};

// Pairs that pass through each other. Bodies of one side do not shove each other off their paths; bounds hold
// only the player (bots stay on the nav mesh); volumes only hear bodies, never the scenery, and a goal or warning
// volume only the player, so that no bot wins the battle for him.
constexpr std::array<std::pair<int, int>, 14> Ignored{{
    {BattleLayers::Team, BattleLayers::Team},
    {BattleLayers::Team, BattleLayers::Player},
    {BattleLayers::Enemy, BattleLayers::Enemy},
    {BattleLayers::Bound, BattleLayers::Team},
    {BattleLayers::Bound, BattleLayers::Enemy},
    {BattleLayers::Trigger, BattleLayers::Floor},
    {BattleLayers::Trigger, BattleLayers::Cover},
    {BattleLayers::Trigger, BattleLayers::Bound},
    {BattleLayers::PlayerTrigger, BattleLayers::Team},
    {BattleLayers::PlayerTrigger, BattleLayers::Enemy},
    {BattleLayers::PlayerTrigger, BattleLayers::Floor},
    {BattleLayers::PlayerTrigger, BattleLayers::Cover},
    {BattleLayers::PlayerTrigger, BattleLayers::Bound},
    {BattleLayers::PlayerTrigger, BattleLayers::Trigger},
}};

}  // namespace

void BattleLayers::Apply()
{
    for (const auto& [layer, name] : Names)
        engine::LayerMask::SetLayerName(layer, std::string(name));
    for (const auto& [a, b] : Ignored)
        engine::Physics::IgnoreLayerCollision(a, b, true);
}

int BattleLayers::FromName(std::string_view name)
{
    for (const auto& [layer, layerName] : Names)
        if (layerName == name) return layer;
    if (name == "Default") return 0;
    return -1;
}

}  // namespace game
