#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Vector3.h"
#include "engine/render/Renderer.h"

#include <cstdint>
#include <functional>
#include <random>
#include <vector>

namespace engine {

/// A constant, or a value drawn evenly between two constants for each particle.
struct MinMaxCurve
{
    float min = 0.0f;
    float max = 0.0f;

    MinMaxCurve() = default;
    MinMaxCurve(float constant) : min(constant), max(constant) {}
    MinMaxCurve(float minimum, float maximum) : min(minimum), max(maximum) {}
};

/// A colour, or a colour drawn between two for each particle.
struct MinMaxGradient
{
    Color min = Color::White();
    Color max = Color::White();

    MinMaxGradient() = default;
    MinMaxGradient(Color constant) : min(constant), max(constant) {}
    MinMaxGradient(Color minimum, Color maximum) : min(minimum), max(maximum) {}
};

enum class ParticleSystemSimulationSpace
{
    Local,
    World
};

enum class ParticleSystemStopAction
{
    None,
    Disable,
    Destroy,
    Callback  // sends "OnParticleSystemStopped" to the object and calls onStopped
};

enum class ParticleSystemStopBehavior
{
    StopEmittingAndClear,
    StopEmitting
};

enum class ParticleSystemShapeType
{
    Sphere,
    Hemisphere,
    Cone,
    Box,
    Circle,
    Edge
};

struct ParticleBurst
{
    float time = 0.0f;  // seconds into the cycle
    int minCount = 30;
    int maxCount = 30;
    int cycleCount = 1;  // 0: every repeatInterval for the rest of the cycle
    float repeatInterval = 0.01f;
    float probability = 1.0f;
};

/// A particle emitter and simulation. The renderer steps it once a frame after LateUpdate, in scaled time (or
/// unscaled with main.useUnscaledTime); its ParticleSystemRenderer (added on Awake when missing) draws it as
/// camera-facing quads. Draws use a random source of its own, so effects never shift the game's random sequence.
class ParticleSystem final : public Behaviour
{
public:
    struct MainModule
    {
        float duration = 5.0f;
        bool loop = true;
        float startDelay = 0.0f;
        MinMaxCurve startLifetime = 5.0f;
        MinMaxCurve startSpeed = 5.0f;
        MinMaxCurve startSize = 1.0f;
        MinMaxCurve startRotation = 0.0f;  // degrees
        MinMaxGradient startColor;
        float gravityModifier = 0.0f;  // times the world's gravity (9.81 down)
        ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;
        float simulationSpeed = 1.0f;
        bool useUnscaledTime = false;
        bool playOnAwake = true;
        int maxParticles = 1000;
        ParticleSystemStopAction stopAction = ParticleSystemStopAction::None;
    };
    struct EmissionModule
    {
        bool enabled = true;
        MinMaxCurve rateOverTime = 10.0f;  // particles per second
        std::vector<ParticleBurst> bursts;
    };
    struct ShapeModule
    {
        bool enabled = true;
        ParticleSystemShapeType shapeType = ParticleSystemShapeType::Cone;
        float angle = 25.0f;  // cone half-angle, degrees
        float radius = 1.0f;
        Vector3 boxSize = Vector3::One();
    };
    struct ColorOverLifetimeModule
    {
        bool enabled = false;
        Color start = Color::White();  // multiplies the start colour at birth ...
        Color end = Color::White();    // ... and at death, linearly between
    };
    struct SizeOverLifetimeModule
    {
        bool enabled = false;
        float start = 1.0f;
        float end = 1.0f;
    };

    struct Particle
    {
        Vector3 position;  // local or world, by simulation space
        Vector3 velocity;
        Color color;
        float size = 1.0f;
        float rotation = 0.0f;
        float age = 0.0f;
        float lifetime = 1.0f;
    };

    MainModule main;
    EmissionModule emission;
    ShapeModule shape;
    ColorOverLifetimeModule colorOverLifetime;
    SizeOverLifetimeModule sizeOverLifetime;
    std::uint32_t randomSeed = 0;     // 0: a seed of its own
    std::function<void()> onStopped;  // with stopAction Callback

    // Playback. withChildren reaches the particle systems of child objects too.
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    void Pause(bool withChildren = true);
    void Clear(bool withChildren = true);
    /// Runs `seconds` of simulation at once (from the start when `restart`), then leaves the system paused.
    void Simulate(float seconds, bool withChildren = true, bool restart = true, bool fixedTimeStep = true);
    /// Emits `count` particles now, playing or not.
    void Emit(int count);

    bool IsPlaying() const { return state == State::Playing; }
    bool IsPaused() const { return state == State::Paused; }
    bool IsStopped() const { return state == State::Stopped; }
    bool IsEmitting() const { return state == State::Playing && !stopping; }
    /// Playing, or particles still alive (withChildren: in any child system).
    bool IsAlive(bool withChildren = true) const;
    int GetParticleCount() const { return int(particles.size()); }
    const std::vector<Particle>& GetParticles() const { return particles; }
    /// Seconds into the current cycle.
    float GetTime() const { return time; }
    void SetTime(float seconds) { time = seconds; }

    /// One frame of simulation; the renderer calls it.
    void StepFrame();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    enum class State
    {
        Stopped,
        Playing,
        Paused
    };
    template <class Fn>
    void ForEachSystem(bool withChildren, Fn&& fn);
    void Advance(float delta);
    void EmitBursts(float from, float to);
    void EmitOne();
    void Age(float delta);
    void FinishStop();
    float Draw(const MinMaxCurve& curve);

    std::vector<Particle> particles;
    State state = State::Stopped;
    bool stopping = false;  // playing but no longer emitting: ends when the last particle dies
    float time = 0.0f;
    float delayLeft = 0.0f;
    float emitCarry = 0.0f;
    std::minstd_rand random;
};

}  // namespace engine
