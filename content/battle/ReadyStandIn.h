#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"

namespace content {

// Starts the battle while the ready countdown panel is still a placeholder: what the countdown does on opening
// and after its second, so that bodies spawn and the rig moves. Does nothing once a real countdown has opened.
class ReadyStandIn : public engine::Behaviour
{
protected:
    void Start() override;

private:
    engine::Routine CountDown();
};

}  // namespace content
