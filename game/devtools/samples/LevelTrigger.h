#pragma once
#include "engine/core/Behaviour.h"

namespace game::samples {

// A volume of the sample levels: its parents hear "ToggleLevel" when the player comes in and "CheckLevel" every
// physics step while the player stays.
class LevelTrigger : public engine::Behaviour
{
public:
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;
};

}  // namespace game::samples
