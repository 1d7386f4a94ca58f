#pragma once

namespace engine {
class Text;
}

namespace game {

// What the battle-scene controller asks of the player rig; a component on the rig's root implements it.
class IPlayerRig
{
public:
    virtual ~IPlayerRig() = default;

    // The touch controls' ammo line, for the weapon holder.
    virtual void SetAmmoText(engine::Text* text) = 0;
    // Look and walk off, the held weapon's script off (the throwable's when one is held). At the end of the battle
    // also the damage-direction markers and the weapon holder's crosshair image are hidden.
    virtual void StopControl(bool battleEnded) = 0;
    // The player's death at a defeat: the death clone, its sound, rig and touch controls hidden.
    virtual void PlayDeath() = 0;
};

}  // namespace game
