#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <vector>

namespace engine {
class SceneObject;
}

namespace game::samples {

class TargetHealth;
class TimeTrialManager;

// A stage of the shooting range: the player steps on it, its targets stand up (the boss stays down), and once
// every minion is down the boss rises; when the boss falls the next stage's switch appears.
class InteractiveSwitch : public engine::Behaviour
{
public:
    enum class State
    {
        DISABLED = 0,
        MINIONS = 1,
        BOSS = 2,
        END = 3
    };

    std::vector<engine::Ref<TargetHealth>> targets;
    bool startVisible = true;
    bool levelEnd = false;
    bool timeTrial = false;
    engine::Ref<InteractiveSwitch> nextStage;
    engine::AudioClipPtr activateSound;
    engine::Ref<engine::SceneObject> player;
    engine::Ref<TargetHealth> boss;
    int minionsDead = 0;
    State currentState = State::DISABLED;
    engine::Ref<TimeTrialManager> timer;

    void ToggleState(State state, bool visible);
    void OnTriggerEnter(engine::Collider& other) override;

protected:
    void Awake() override;
    void Update() override;

private:
    void EndLevel();
    void StartStage();
    void ShowNextStage();
};

}  // namespace game::samples
