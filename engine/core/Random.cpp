/*
 * Produces repeatable random numbers, vectors and rotations from four 32-bit words of xorshift
 * state. NextUInt is the only step that advances the state, and the other draws are built on it,
 * so a sequence repeats only with the same seed and the same order of calls. Random hands out the
 * installed source, or else one made on first use.
 */
#include "engine/core/Random.h"

#include "engine/core/Mathf.h"

#include <cmath>
#include <random>

namespace engine {
namespace {

RandomSource* installedSource = nullptr;

RandomSource& ProcessSource()
{
    static RandomSource source;
    return source;
}

}  // namespace

RandomSource::RandomSource() { InitState(static_cast<int>(std::random_device{}())); }

void RandomSource::InitState(int seed)
{
    // Spreads one seed over the four words the way a Mersenne Twister seeds its table.
    state.x = static_cast<std::uint32_t>(seed);
    // The added 1 matters for seed 0: y becomes 1, whereas an all-zero state would yield zeros
    // forever.
    state.y = state.x * 1812433253u + 1u;
    state.z = state.y * 1812433253u + 1u;
    state.w = state.z * 1812433253u + 1u;
}

std::uint32_t RandomSource::NextUInt()
{
    const std::uint32_t t = state.x ^ (state.x << 11);
    state.x = state.y;
    state.y = state.z;
    state.z = state.w;
    state.w = state.w ^ (state.w >> 19) ^ t ^ (t >> 8);
    return state.w;
}

float RandomSource::Value()
{
    // 23 bits over 2^23 - 1 steps, so both 0 and 1 can come out.
    return static_cast<float>(NextUInt() & 0x7FFFFFu) / 8388607.0f;
}

float RandomSource::Range(float min, float max)
{
    const float t = Value();
    const float value = t * max + (1.0f - t) * min;
    // Clamping removes rounding overshoot from the blend, with the bounds swapped when min is the
    // larger.
    return min <= max ? Mathf::Clamp(value, min, max) : Mathf::Clamp(value, max, min);
}

int RandomSource::Range(int min, int max)
{
    // Avoids a modulo by zero and draws nothing, so the sequence does not advance. Otherwise max
    // is excluded: Range(0, 10) gives 0 to 9 and Range(10, 0) gives 10 down to 1.
    if (min == max) return min;
    // Needs 64 bits, since the span can reach 4294967295.
    const std::int64_t span = min < max ? std::int64_t(max) - min : std::int64_t(min) - max;
    const std::int64_t offset = std::int64_t(NextUInt() % static_cast<std::uint64_t>(span));
    return static_cast<int>(min < max ? min + offset : min - offset);
}

Vector3 RandomSource::OnUnitSphere()
{
    // Slices of equal height on a sphere have equal area, so a uniform z spreads points evenly.
    const float z = Range(-1.0f, 1.0f);
    const float angle = Range(0.0f, 2.0f * Mathf::PI);
    const float radius = std::sqrt(Mathf::Max(0.0f, 1.0f - z * z));
    return {radius * std::cos(angle), radius * std::sin(angle), z};
}

Vector3 RandomSource::InsideUnitSphere()
{
    const Vector3 direction = OnUnitSphere();
    // Volume grows with the cube of the radius; without the cube root points would crowd the
    // centre.
    return direction * std::cbrt(Value());
}

Vector2 RandomSource::InsideUnitCircle()
{
    const float angle = Range(0.0f, 2.0f * Mathf::PI);
    const float radius = std::sqrt(Value());
    return {radius * std::cos(angle), radius * std::sin(angle)};
}

Quaternion RandomSource::RotationUniform()
{
    // Shoemake's method: uniform over the rotation group.
    const float u1 = Value();
    const float u2 = Range(0.0f, 2.0f * Mathf::PI);
    const float u3 = Range(0.0f, 2.0f * Mathf::PI);
    const float a = std::sqrt(1.0f - u1);
    const float b = std::sqrt(u1);
    return Quaternion::Normalize({a * std::sin(u2), a * std::cos(u2), b * std::sin(u3), b * std::cos(u3)});
}

// Keeps only the pointer, so the source must outlive its installation; null returns to the process
// source.
void Random::SetSource(RandomSource* source) { installedSource = source; }

RandomSource& Random::Source() { return installedSource != nullptr ? *installedSource : ProcessSource(); }

}  // namespace engine
