#pragma once
#include <atomic>
#include <cstdint>
#include <type_traits>
#include <utility>

namespace engine {

namespace detail {
inline std::atomic<std::uint64_t> colliderFieldWrites{0};
}  // namespace detail

/// How many collider fields were assigned so far, of every collider in every world.
inline std::uint64_t ColliderFieldWrites() { return detail::colliderFieldWrites.load(std::memory_order_relaxed); }

template <class T>
class ColliderField;
template <class T>
struct IsColliderField : std::false_type
{};
template <class T>
struct IsColliderField<ColliderField<T>> : std::true_type
{};

/// A designer field of a collider (its shape or trigger flag), read and assigned like a plain value. Every
/// assignment is counted (ColliderFieldWrites): while the count stands still no resting collider can have changed,
/// so a physics step need not read them.
template <class T>
class ColliderField
{
public:
    ColliderField() = default;
    ColliderField(T value) : value(std::move(value)) {}
    ColliderField(const ColliderField&) = default;

    ColliderField& operator=(const ColliderField& other) { return *this = other.value; }
    ColliderField& operator=(T newValue)
    {
        value = std::move(newValue);
        detail::colliderFieldWrites.fetch_add(1, std::memory_order_relaxed);
        return *this;
    }

    operator const T&() const { return value; }
    const T& Get() const { return value; }
    /// Member reads: `box->size->x`, `mesh->sharedMesh->vertices`.
    auto operator->() const
    {
        if constexpr (requires { value.operator->(); })
            return value.operator->();
        else
            return &value;
    }
    template <class U>
    requires(!IsColliderField<U>::value && requires(const T& a, const U& b) { a == b; }) friend bool
    operator==(const ColliderField& field, const U& other)
    {
        return field.value == other;
    }

    explicit operator bool() const requires(!std::is_arithmetic_v<T> && std::is_constructible_v<bool, const T&>)
    {
        return bool(value);
    }

private:
    T value{};
};

}  // namespace engine
