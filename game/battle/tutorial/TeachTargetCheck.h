#pragma once
#include "engine/core/Behaviour.h"

namespace game {

// A tutorial zone: the first time the player walks in, it completes its walking step (zones 0, 1 and 2).
class TeachTargetCheck : public engine::Behaviour
{
public:
    int TargetIndex = 0;
    bool isTouch = false;

protected:
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
