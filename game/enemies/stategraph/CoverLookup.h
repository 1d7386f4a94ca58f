#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Vector3.h"

#include <utility>
#include <vector>

namespace game::stategraph {

class StateController;

// The cover spots of a scene: around every object on the cover layers, on the ground just outside each side, a spot
// every two metres at most. A spot serves against a target when its own cover stands between the spot and the
// target, close by.
class CoverLookup : public engine::Behaviour
{
public:
    struct Cover
    {
        int hash = -1;  // the cover object's identity
        std::vector<engine::Vector3> spots;
    };

    static constexpr float SpotOffset = 0.9f;    // metres out from the cover's side
    static constexpr float SpotSpacing = 2.0f;   // metres between spots along a side, at most
    static constexpr float CrouchHeight = 0.8f;  // the height the cover must hide
    static constexpr float CoverReach = 3.0f;    // the cover lies this close to its spot, toward the target
    static constexpr float MinTargetDistance = 3.0f;
    static constexpr float MaxRunDistance = 30.0f;

    void Setup(int coverMask);
    // The best spot for the controller against its personal target, with its cover's identity; (-1, +infinity)
    // when none serves.
    std::pair<int, engine::Vector3> GetBestCoverSpot(const StateController& controller) const;
    const std::vector<Cover>& Covers() const { return covers; }

private:
    bool Serves(const Cover& cover, engine::Vector3 spot, engine::Vector3 target) const;

    std::vector<Cover> covers;
    int mask = 0;
};

}  // namespace game::stategraph
