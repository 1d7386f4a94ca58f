#pragma once
#include <chrono>

namespace engine {

/// The source of real time (RealtimeSinceStartup, WaitForSecondsRealtime). Tests use ManualFrameClock so that real
/// time moves only with the frames they run.
class FrameClock
{
public:
    virtual ~FrameClock() = default;
    /// Seconds since an arbitrary origin.
    virtual double Now() const = 0;
    /// Moves a manual clock on; the system clock ignores it.
    virtual void Advance(double /*seconds*/) {}
};

class SystemFrameClock final : public FrameClock
{
public:
    double Now() const override
    {
        using namespace std::chrono;
        return duration<double>(steady_clock::now().time_since_epoch()).count();
    }
};

class ManualFrameClock final : public FrameClock
{
public:
    double Now() const override { return now; }
    void Advance(double seconds) override { now += seconds; }

private:
    double now = 0.0;
};

}  // namespace engine
