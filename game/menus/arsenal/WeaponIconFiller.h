#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"

namespace game {

// Makes the gun icons the cache lacks (never rendered, or a file that did not read back) once the menu has read the
// cache, one gun at a time, so that every gun has its picture from the first run on.
class WeaponIconFiller : public engine::Behaviour
{
public:
    // Where the previews stand while they are filmed, out of every other camera's way.
    static constexpr float StandX = 3000.0f;

protected:
    void Start() override;

private:
    engine::Routine Fill();
};

}  // namespace game
