#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/core/Vector3.h"

#include <memory>

namespace game {

// A monster's missile: flies a parabola that peaks `hight` above the target's position at launch and comes down
// there; bursts on its first contact, hurting only the player.
class MyMissile : public engine::Behaviour
{
public:
    engine::Ref<engine::Transform> target;
    float hight = 16.0f;
    float gravity = -9.8f;
    std::shared_ptr<engine::Template> hitEffect;
    engine::Vector3 position;
    engine::Vector3 dest;
    engine::Vector3 velocity;
    float time = 0.0f;   // flight time so far
    float speed = 1.0f;  // time scale of the flight
    float damage = 0.0f;

    // The launch velocity from `from` to `to` over an apex heightOff above `to` (or level when `from` is higher).
    static engine::Vector3 GetParabolaInitVelocity(engine::Vector3 from, engine::Vector3 to, float gravity,
                                                   float heightOff, float rangeOff);
    static engine::Vector3 GetParabolaNextPosition(engine::Vector3 position, engine::Vector3 velocity, float gravity,
                                                   float time);

protected:
    void OnEnable() override;
    void Update() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    void FaceNextPoint(float step);
    bool launched = false;
    bool burst = false;
};

}  // namespace game
