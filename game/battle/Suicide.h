#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace game {

class HealthManager;

// A kill volume: whatever takes damage and enters it dies (a trap's hit of 99999).
class Suicide : public engine::Behaviour
{
public:
    engine::Ref<HealthManager> _health;  // a designer's value; nothing reads it

protected:
    void Start() override {}
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
