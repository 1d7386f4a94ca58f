#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"

namespace game {

// Destroys its own object DestroyTime seconds after the object's first frame. Keep it off pooled templates: the
// pool would go on listing a copy that is gone.
class WaitDestroy final : public engine::Behaviour
{
public:
    float DestroyTime = 0.0f;  // seconds of scaled time; set by the template, never by code

protected:
    void Start() override;

private:
    engine::Routine DestroyAfterDelay();
};

}  // namespace game
