#pragma once
#include "engine/core/Behaviour.h"

#include <string>

namespace engine {
class Text;
}

namespace game::samples {

// "0.00": seconds with two decimals and group separators.
std::string TrialTimeText(float seconds);

// The older time trial of the switches: its child texts "Current" and "Best", hidden until it starts; the best
// time is kept in the preference "bestTime".
class TimeTrialManager : public engine::Behaviour
{
public:
    float bestTime = 0.0f;
    float totalTime = 0.0f;
    float startTime = 0.0f;
    bool isTimerRunning = false;
    engine::Text* bestTimeLabel = nullptr;
    engine::Text* currentTimeLabel = nullptr;

    void StartTimer();
    void EndTimer();

protected:
    void Awake() override;
    void Update() override;
};

}  // namespace game::samples
