/*
 * Gives game code static access to the clock state held by the current engine; nothing is stored
 * here, and each call fetches the state afresh through Engine::Current(). Getters narrow the
 * state's values to float or int. Setters for the time scale, the steps and the capture rate check
 * their input before storing it, while the target frame rate is stored as given.
 */
#include "engine/core/Time.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <algorithm>

namespace engine {
namespace {
TimeState& State() { return Engine::Current().GetTime(); }
}  // namespace

float Time::DeltaTime()
{
    const TimeState& time = State();
    // Inside a fixed step the scale acts only as a switch: with a step of 0.02 and a scale of 0.5
    // the result is still 0.02, and only a scale of 0 makes it 0.
    return time.inFixedStep ? time.fixedDeltaTime * (time.timeScale > 0.0f ? 1.0f : 0.0f) : time.deltaTime;
}

float Time::UnscaledDeltaTime() { return State().unscaledDeltaTime; }
float Time::TimeSinceStart() { return float(State().time); }
float Time::UnscaledTime() { return float(State().unscaledTime); }
float Time::FixedTime() { return float(State().fixedTime); }
float Time::RealtimeSinceStartup() { return float(Engine::Current().GetRealtime()); }
int Time::FrameCount() { return int(State().frameCount); }
float Time::TimeScale() { return State().timeScale; }

void Time::SetTimeScale(float scale)
{
    if (scale < 0.0f) {
        Log::Error("Time scale " + std::to_string(scale) + " is negative; 0 is used.");
        scale = 0.0f;
    }
    State().timeScale = scale;
}

float Time::FixedDeltaTime() { return State().fixedDeltaTime; }

void Time::SetFixedDeltaTime(float seconds)
{
    if (seconds <= 0.0f) {
        Log::Error("Fixed delta time must be positive; kept " + std::to_string(State().fixedDeltaTime) + ".");
        return;
    }
    State().fixedDeltaTime = seconds;
}

float Time::MaximumDeltaTime() { return State().maximumDeltaTime; }
// Zero, negative and NaN values all fail the comparison and store a third of a second.
void Time::SetMaximumDeltaTime(float seconds) { State().maximumDeltaTime = seconds > 0.0f ? seconds : 1.0f / 3.0f; }
int Time::TargetFrameRate() { return State().targetFrameRate; }
void Time::SetTargetFrameRate(int framesPerSecond) { State().targetFrameRate = framesPerSecond; }
int Time::CaptureFramerate() { return State().captureFramerate; }
void Time::SetCaptureFramerate(int framesPerSecond) { State().captureFramerate = std::max(framesPerSecond, 0); }
bool Time::InFixedTimeStep() { return State().inFixedStep; }

}  // namespace engine
