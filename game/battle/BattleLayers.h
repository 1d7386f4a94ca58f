#pragma once
#include <string_view>

namespace game {

// The layer and tag plan of every battle scene, in one place: the layers' numbers and names, the collision matrix
// and the tags the battle code looks objects up by.
class BattleLayers
{
public:
    static constexpr int Player = 8;          // the player rig's body
    static constexpr int Team = 9;            // the player's team-mates
    static constexpr int Enemy = 10;          // opponents and zombies
    static constexpr int Floor = 11;          // walkable ground, ramps, catwalks, "Prefabs/Plane"
    static constexpr int Cover = 12;          // walls, crates, containers: block walking and shots
    static constexpr int Bound = 13;          // invisible walls at a level's edge; only the player meets them
    static constexpr int Trigger = 14;        // kill volumes: they hear every body
    static constexpr int PlayerTrigger = 15;  // goal and warning volumes: only the player sets them off

    // Tags.
    static constexpr std::string_view PlayerTag = "Player";
    static constexpr std::string_view HeadTag = "Head";
    static constexpr std::string_view WayPointTag = "WayPoint";
    static constexpr std::string_view EquipPosTag = "EquipPos";
    static constexpr std::string_view ThrowPointTag = "ThrowPoint";
    static constexpr std::string_view GameControllerTag = "GameController";
    static constexpr std::string_view MainCameraTag = "MainCamera";

    // Names the layers (idempotent) and sets the current physics world's collision matrix.
    static void Apply();
    // The layer of a name in the plan, or -1.
    static int FromName(std::string_view name);
};

}  // namespace game
