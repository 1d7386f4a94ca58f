#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"

namespace game {

// An amount won, revealed after a delay with a sound and an effect at its place.
class RewardItem : public engine::Behaviour
{
public:
    engine::Ref<engine::Text> _numText;
    int _count = 0;
    engine::Ref<engine::SceneObject> _effect;
    float _showDelay = 0.0f;

    void Init(int count, engine::SceneObject* effect, float delay);
    void GetMoneyReward();

private:
    engine::Routine Reveal();
};

}  // namespace game
