#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"
#include "engine/ui/Image.h"

namespace game {

// One marker of the mini-map: it stands where its body is in the player's frame (ahead is up), hides beyond the
// map's edge and goes when the body dies or is gone.
class MiniMapTracker : public engine::Behaviour
{
public:
    static constexpr float Scale = 5.0f;     // map units per world unit
    static constexpr float Radius = 135.0f;  // the map's edge, in map units

    engine::Ref<engine::Transform> target;
    engine::Ref<engine::Transform> player;
    engine::Ref<engine::Image> image;
    engine::Vector3 miniMapPos;

    // Where a body at `offset` from the player stands on the map.
    static engine::Vector3 MapPosition(const engine::Transform& player, engine::Vector3 offset);

protected:
    void Awake() override;
    void Update() override;
};

}  // namespace game
