#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"

namespace game {

// Ends a short-lived effect on its own `lifetime` seconds after it shows: a copy the pool made goes back to the
// pool, any other copy is destroyed.
class EffectAutoClose final : public engine::Behaviour
{
public:
    float lifetime = 1.0f;  // seconds of scaled time

protected:
    void OnEnable() override;

private:
    engine::Routine CloseLater();
    bool IsPooled() const;
};

}  // namespace game
