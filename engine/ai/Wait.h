#pragma once
#include "engine/ai/Task.h"

namespace engine::ai {

/// Running for `waitTime` seconds of game time (or a time drawn in [randomWaitMin, randomWaitMax] at each start),
/// then Success. Time spent paused does not count.
class Wait : public Action
{
public:
    SharedFloat waitTime = 1.0f;
    SharedBool randomWait = false;
    SharedFloat randomWaitMin = 1.0f;
    SharedFloat randomWaitMax = 1.0f;

    void DeclareFields(FieldList& fields) override;

protected:
    void OnStart() override;
    TaskStatus OnUpdate() override;
    void OnPause(bool paused) override;

private:
    float startTime = 0.0f;
    float duration = 0.0f;
    float pauseTime = 0.0f;
};

}  // namespace engine::ai
