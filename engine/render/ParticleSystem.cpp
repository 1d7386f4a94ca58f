/*
 * Simulates particles on the CPU. StepFrame, or Simulate for a jump in time, hands a time step to
 * Advance, which uses up the start delay, ages the living particles and then emits new ones by
 * bursts and by rate. Play, Pause and a plain Stop only set the state that Advance reads. A
 * stopping system stays Playing until its last particle has died, and only then does FinishStop
 * run the stop action. Positions and velocities are held in the object's space or in the world's,
 * as the simulation space says.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/core/Mathf.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace engine {
namespace {
constexpr float Gravity = 9.81f;
constexpr float SimulateStep = 1.0f / 30.0f;

// Multiplying a counter by a large odd number spreads neighbouring seeds far apart, and wrapping
// at 32 bits makes no two equal until the counter itself wraps.
std::uint32_t NextSeed()
{
    static std::atomic<std::uint32_t> next{1};
    return next++ * 2654435761u;
}
}  // namespace

template <class Fn>
void ParticleSystem::ForEachSystem(bool withChildren, Fn&& fn)
{
    if (!withChildren) {
        fn(*this);
        return;
    }
    for (ParticleSystem* system : GetComponentsInChildren<ParticleSystem>(true))
        fn(*system);
}

void ParticleSystem::Awake()
{
    // A seed other than 0 gives the same random sequence each run; 0 asks for a fresh one.
    random.seed(randomSeed != 0 ? randomSeed : NextSeed());
    if (!GetComponent<ParticleSystemRenderer>()) GetSceneObject()->AddComponent<ParticleSystemRenderer>();
}

void ParticleSystem::OnEnable()
{
    RenderSystem::Get().Register(*this);
    // Without children, because a child system has its own OnEnable and its own playOnAwake.
    if (main.playOnAwake) Play(false);
}

void ParticleSystem::OnDisable()
{
    RenderSystem::Get().Unregister(*this);
    // Reset by hand rather than through FinishStop, so that disabling the object does not run the
    // stop action.
    particles.clear();
    state = State::Stopped;
    stopping = false;
    time = 0.0f;
}

void ParticleSystem::Play(bool withChildren)
{
    ForEachSystem(withChildren, [](ParticleSystem& system) {
        // Only a stopped system starts over with its clock and delay. A paused one carries on
        // where it was, and one that is stopping goes back to emitting.
        if (system.state == State::Stopped) {
            system.time = 0.0f;
            system.delayLeft = system.main.startDelay;
            system.emitCarry = 0.0f;
        }
        system.state = State::Playing;
        system.stopping = false;
    });
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior)
{
    ForEachSystem(withChildren, [behavior](ParticleSystem& system) {
        // Keeps the stop action from running again on a system that has already stopped.
        if (system.state == State::Stopped) return;
        if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) {
            system.particles.clear();
            system.FinishStop();
            return;
        }
        // A paused system has to run again, or its particles would not age and the stop would
        // never finish.
        system.state = State::Playing;
        system.stopping = true;
    });
}

void ParticleSystem::Pause(bool withChildren)
{
    ForEachSystem(withChildren, [](ParticleSystem& system) {
        if (system.state == State::Playing) system.state = State::Paused;
    });
}

void ParticleSystem::Clear(bool withChildren)
{
    ForEachSystem(withChildren, [](ParticleSystem& system) { system.particles.clear(); });
}

void ParticleSystem::Simulate(float seconds, bool withChildren, bool restart, bool fixedTimeStep)
{
    ForEachSystem(withChildren, [=](ParticleSystem& system) {
        if (restart) {
            system.particles.clear();
            // Set directly so that Play starts the clock afresh without the stop action being run.
            system.state = State::Stopped;
        }
        system.Play(false);
        float left = std::max(seconds, 0.0f);
        while (left > 0.0f) {
            // Splits the time into short steps: 0.05 s becomes 0.033 and 0.017. The last step
            // takes exactly what is left, which ends the loop.
            const float step = fixedTimeStep ? std::min(left, SimulateStep) : left;
            system.Advance(step);
            left -= step;
        }
        // Left paused at the simulated moment, unless the system came to its end on the way and is
        // already stopped.
        if (system.state == State::Playing) system.state = State::Paused;
    });
}

// Does not look at the state, so it adds particles to a stopped or paused system too; they age
// only while it plays.
void ParticleSystem::Emit(int count)
{
    for (int i = 0; i < count; ++i)
        EmitOne();
}

// A paused system without particles counts as not alive, while a stopped one that still holds
// particles counts as alive.
bool ParticleSystem::IsAlive(bool withChildren) const
{
    if (state == State::Playing || !particles.empty()) return true;
    if (!withChildren) return false;
    for (const ParticleSystem* system : GetComponentsInChildren<ParticleSystem>(true))
        if (system != this && (system->state == State::Playing || !system->particles.empty())) return true;
    return false;
}

void ParticleSystem::StepFrame() { Advance(main.useUnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime()); }

void ParticleSystem::Advance(float delta)
{
    if (state != State::Playing) return;
    delta *= main.simulationSpeed;
    if (delayLeft > 0.0f) {
        delayLeft -= delta;
        if (delayLeft > 0.0f) return;
        // The time beyond the delay is not lost: a delay of 0.1 and a step of 0.25 leave 0.15 to
        // simulate.
        delta = -delayLeft;
        delayLeft = 0.0f;
    }
    // Ageing comes before emitting, so new particles start at age 0 and first move in the next
    // step.
    Age(delta);
    if (!stopping) {
        // Kept above zero because the loop below takes it off repeatedly and would not end with a
        // duration of 0.
        const float duration = std::max(main.duration, 0.0001f);
        const float from = time;
        float to = time + delta;
        // Keeps the fraction between steps: at 10 a second and steps of 0.025 s, each adds 0.25,
        // so about every fourth step emits a particle.
        if (emission.enabled) emitCarry += std::max(Draw(emission.rateOverTime), 0.0f) * delta;
        if (to >= duration && main.loop) {
            // The wrap is split in two: with a duration of 5, a step from 4.9 to 5.2 fires the
            // bursts up to 5 and then those from 0 to 0.2.
            EmitBursts(from, duration);
            while (to >= duration)
                to -= duration;
            EmitBursts(0.0f, to);
            time = to;
        } else if (to >= duration) {
            EmitBursts(from, duration);
            time = duration;
            stopping = true;
        } else {
            EmitBursts(from, to);
            time = to;
        }
        const int count = int(emitCarry);
        emitCarry -= float(count);
        Emit(count);
    }
    // Checked after emitting, because the step that ends the duration can still add particles.
    if (stopping && particles.empty()) FinishStop();
}

// Takes bursts from `from` up to but not including `to`, so one that falls on the border between
// two steps fires once, in the second.
void ParticleSystem::EmitBursts(float from, float to)
{
    if (!emission.enabled) return;
    std::uniform_real_distribution<float> chance(0.0f, 1.0f);
    for (const ParticleBurst& burst : emission.bursts) {
        const float interval = std::max(burst.repeatInterval, 0.0001f);
        // Without a cycle count, enough repeats are taken to cover the duration: 5 s at an
        // interval of 2 gives 3 + 1 = 4, and any beyond the end are dropped below.
        const int cycles = burst.cycleCount > 0 ? burst.cycleCount : int(std::ceil(main.duration / interval)) + 1;
        for (int cycle = 0; cycle < cycles; ++cycle) {
            const float at = burst.time + float(cycle) * interval;
            if (at >= to) break;
            if (at < from || at > main.duration) continue;
            if (burst.probability < 1.0f && chance(random) > burst.probability) continue;
            // The distribution needs its upper end no lower than its lower one.
            std::uniform_int_distribution<int> count(burst.minCount, std::max(burst.minCount, burst.maxCount));
            Emit(count(random));
        }
    }
}

// Equal ends return at once and use up no random number. The ends may come in either order.
float ParticleSystem::Draw(const MinMaxCurve& curve)
{
    if (curve.min == curve.max) return curve.min;
    std::uniform_real_distribution<float> value(std::min(curve.min, curve.max), std::max(curve.min, curve.max));
    return value(random);
}

void ParticleSystem::EmitOne()
{
    // At the limit a new particle is dropped, not kept for later.
    if (int(particles.size()) >= main.maxParticles) return;
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    std::uniform_real_distribution<float> signedUnit(-1.0f, 1.0f);
    const auto randomDirection = [&] {
        // Rejection sampling keeps the directions even over the sphere.
        for (int tries = 0; tries < 16; ++tries) {
            const Vector3 v{signedUnit(random), signedUnit(random), signedUnit(random)};
            const float length = v.Magnitude();
            // Very short vectors are refused since dividing by their length is unreliable. About
            // half the tries fall inside the sphere, so 16 misses in a row are very rare.
            if (length > 0.001f && length <= 1.0f) return v / length;
        }
        return Vector3::Forward();
    };
    Vector3 position = Vector3::Zero();
    Vector3 direction = Vector3::Forward();
    if (shape.enabled) {
        switch (shape.shapeType) {
        case ParticleSystemShapeType::Cone: {
            const float angle = unit(random) * 2.0f * Mathf::PI;
            // The square root spreads points evenly over the disc: a quarter of them fall within
            // half the radius, which is a quarter of the area.
            const float spread = std::sqrt(unit(random));
            const Vector3 around{std::cos(angle) * spread, std::sin(angle) * spread, 0.0f};
            position = around * shape.radius;
            // Held below 90 degrees, where the tangent has no bound. The tilt grows from the axis
            // outwards: at 45 degrees a particle on the rim leaves at 45 and one in the centre
            // goes straight ahead.
            const float tilt = std::tan(std::clamp(shape.angle, 0.0f, 89.0f) * Mathf::Deg2Rad);
            direction = Vector3(around.x * tilt, around.y * tilt, 1.0f).Normalized();
            break;
        }
        case ParticleSystemShapeType::Sphere:
        case ParticleSystemShapeType::Hemisphere:
            direction = randomDirection();
            if (shape.shapeType == ParticleSystemShapeType::Hemisphere) direction.z = std::fabs(direction.z);
            position = direction * (shape.radius * unit(random));
            break;
        case ParticleSystemShapeType::Box:
            position = Vector3(signedUnit(random) * shape.boxSize.x, signedUnit(random) * shape.boxSize.y,
                               signedUnit(random) * shape.boxSize.z) *
                       0.5f;
            break;
        case ParticleSystemShapeType::Circle: {
            const float angle = unit(random) * 2.0f * Mathf::PI;
            direction = Vector3(std::cos(angle), std::sin(angle), 0.0f);
            position = direction * (shape.radius * std::sqrt(unit(random)));
            break;
        }
        case ParticleSystemShapeType::Edge:
            position = Vector3(signedUnit(random) * shape.radius, 0.0f, 0.0f);
            direction = Vector3::Up();
            break;
        }
    }
    Particle particle;
    particle.velocity = direction * Draw(main.startSpeed);
    particle.position = position;
    // The object's placement is applied once, at birth, so world-space particles stay behind when
    // it moves later.
    if (main.simulationSpace == ParticleSystemSimulationSpace::World) {
        const Transform* transform = GetTransform();
        particle.position = transform->TransformPoint(position);
        particle.velocity = transform->TransformDirection(particle.velocity);
    }
    particle.color = Color::LerpUnclamped(main.startColor.min, main.startColor.max, unit(random));
    particle.size = Draw(main.startSize);
    particle.rotation = Draw(main.startRotation);
    particle.lifetime = std::max(Draw(main.startLifetime), 0.0001f);
    particles.push_back(particle);
}

void ParticleSystem::Age(float delta)
{
    Vector3 gravity{0.0f, -Gravity * main.gravityModifier * delta, 0.0f};
    // Turned into the object's space so that particles still fall straight down in the world when
    // the object is tilted.
    if (main.simulationSpace == ParticleSystemSimulationSpace::Local)
        gravity = GetTransform()->InverseTransformDirection(gravity);
    for (std::size_t i = 0; i < particles.size();) {
        Particle& particle = particles[i];
        particle.age += delta;
        if (particle.age >= particle.lifetime) {
            // The last particle fills the gap, which is quick but changes the order. The index
            // stays put so that the moved one is aged too.
            particle = particles.back();
            particles.pop_back();
            continue;
        }
        particle.velocity += gravity;
        particle.position += particle.velocity * delta;
        ++i;
    }
}

void ParticleSystem::FinishStop()
{
    // Reset before the action runs, so a handler that calls Play starts the system from the
    // beginning and is not undone afterwards.
    state = State::Stopped;
    stopping = false;
    time = 0.0f;
    switch (main.stopAction) {
    case ParticleSystemStopAction::None:
        break;
    case ParticleSystemStopAction::Disable:
        GetSceneObject()->SetActive(false);
        break;
    case ParticleSystemStopAction::Destroy:
        Destroy(GetSceneObject());
        break;
    case ParticleSystemStopAction::Callback:
        GetSceneObject()->SendMessage("OnParticleSystemStopped", {}, false);
        if (onStopped) onStopped();
        break;
    }
}

}  // namespace engine
