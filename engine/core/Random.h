#pragma once
#include "engine/core/Quaternion.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

#include <cstdint>

namespace engine {

/// A seedable xorshift128 stream: the same seed gives the same sequence on every platform. Every draw derives from
/// NextUInt, so a test may override it to force particular values.
class RandomSource
{
public:
    struct State
    {
        std::uint32_t x = 0, y = 0, z = 0, w = 0;
    };

    /// Seeded from the system's entropy source.
    RandomSource();
    explicit RandomSource(int seed) { InitState(seed); }
    virtual ~RandomSource() = default;

    void InitState(int seed);
    State GetState() const { return state; }
    void SetState(State value) { state = value; }

    virtual std::uint32_t NextUInt();
    /// In [0, 1], both ends included.
    float Value();
    /// In [min, max], both ends included (the order of the two does not matter).
    float Range(float min, float max);
    /// In [min, max) when min < max; in (max, min] when min > max; min when they are equal.
    int Range(int min, int max);
    Vector3 InsideUnitSphere();
    Vector3 OnUnitSphere();
    Vector2 InsideUnitCircle();
    Quaternion RotationUniform();

private:
    State state;
};

/// The game-wide random source. Draws go to the installed RandomSource, or to a process-wide one seeded from the
/// system at start-up when none is installed.
class Random
{
public:
    /// Reseeds the current source.
    static void InitState(int seed) { Source().InitState(seed); }
    static RandomSource::State GetState() { return Source().GetState(); }
    static void SetState(RandomSource::State state) { Source().SetState(state); }
    /// The caller keeps `source` alive while it is installed; nullptr returns to the process-wide source.
    static void SetSource(RandomSource* source);
    static RandomSource& Source();

    static float Value() { return Source().Value(); }
    static float Range(float min, float max) { return Source().Range(min, max); }
    static int Range(int min, int max) { return Source().Range(min, max); }
    static Vector3 InsideUnitSphere() { return Source().InsideUnitSphere(); }
    static Vector3 OnUnitSphere() { return Source().OnUnitSphere(); }
    static Vector2 InsideUnitCircle() { return Source().InsideUnitCircle(); }
    static Quaternion RotationUniform() { return Source().RotationUniform(); }
};

}  // namespace engine
