#pragma once
#include <cstdint>

namespace engine {

/// The current engine's clock, as game code reads it.
class Time
{
public:
    /// Scaled seconds of this frame (the fixed step inside FixedUpdate); 0 while the time scale is 0.
    static float DeltaTime();
    static float UnscaledDeltaTime();
    /// Scaled seconds since start.
    static float TimeSinceStart();
    static float UnscaledTime();
    static float FixedTime();
    /// Real seconds since the engine started, moving within a frame too.
    static float RealtimeSinceStartup();
    static int FrameCount();
    static float TimeScale();
    static void SetTimeScale(float scale);
    static float FixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    static float MaximumDeltaTime();
    static void SetMaximumDeltaTime(float seconds);
    static int TargetFrameRate();
    /// -1 for the platform default; the app loop paces frames to it when a window is open.
    static void SetTargetFrameRate(int framesPerSecond);
    static bool InFixedTimeStep();
    /// Above 0, every frame advances exactly 1/rate seconds (frame-by-frame capture); 0 follows real time.
    static int CaptureFramerate();
    static void SetCaptureFramerate(int framesPerSecond);
};

}  // namespace engine
