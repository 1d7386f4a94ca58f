/*
 * Measures a wait as elapsed time since a stored start, which pauses shift forward.
 */
#include "engine/ai/Wait.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"

namespace engine::ai {

void Wait::DeclareFields(FieldList& fields)
{
    fields.Add("waitTime", waitTime);
    fields.Add("randomWait", randomWait);
    fields.Add("randomWaitMin", randomWaitMin);
    fields.Add("randomWaitMax", randomWaitMax);
}

void Wait::OnStart()
{
    startTime = Time::TimeSinceStart();
    // Drawn once per start, so later changes to the bound variables do not affect a wait under
    // way.
    duration = randomWait.Value() ? Random::Range(randomWaitMin.Value(), randomWaitMax.Value()) : waitTime.Value();
}

TaskStatus Wait::OnUpdate()
{
    return Time::TimeSinceStart() >= startTime + duration ? TaskStatus::Success : TaskStatus::Running;
}

void Wait::OnPause(bool paused)
{
    // Started at 10, paused at 12 and resumed at 15, startTime becomes 13: two seconds still
    // count.
    if (paused)
        pauseTime = Time::TimeSinceStart();
    else
        startTime += Time::TimeSinceStart() - pauseTime;
}

}  // namespace engine::ai
