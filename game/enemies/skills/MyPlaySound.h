#pragma once
#include "engine/ai/FsmAction.h"
#include "engine/ai/Shared.h"

namespace game {

// A state's sound: the clip at the resource path `audioClip` ("Audio/Build"), played once on entry as a 2D effect
// at `pitch`. It does not finish by itself, so its state waits for an event.
class MyPlaySound : public engine::ai::FsmAction
{
public:
    engine::ai::SharedString audioClip;
    engine::ai::SharedFloat pitch = 1.0f;

    void DeclareFields(engine::ai::FieldList& fields) override;

protected:
    void OnEnter() override;
};

}  // namespace game
