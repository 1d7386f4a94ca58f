#pragma once
#include "engine/core/Behaviour.h"

namespace game {

// Ends a short-lived effect on its own `lifetime` seconds after it shows: a pooled copy goes back to the pool, any
// other copy is destroyed.
class EffectAutoClose final : public engine::Behaviour
{
public:
    float lifetime = 1.0f;  // seconds of scaled time
    bool pooled = false;

protected:
    void OnEnable() override;
};

}  // namespace game
