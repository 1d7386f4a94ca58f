#pragma once
#include <atomic>
#include <cstdint>
#include <type_traits>
#include <utility>

namespace engine {

template <class T, std::atomic<std::uint64_t>* Writes>
class CountedField;
template <class T>
struct IsCountedField : std::false_type
{};
template <class T, std::atomic<std::uint64_t>* Writes>
struct IsCountedField<CountedField<T, Writes>> : std::true_type
{};

/// A designer field of a physics component, read and assigned like a plain value. Every assignment adds one to
/// `Writes`: while that count stands still no field of its kind can have changed, so a physics step need not read
/// them.
template <class T, std::atomic<std::uint64_t>* Writes>
class CountedField
{
public:
    CountedField() = default;
    CountedField(T value) : value(std::move(value)) {}
    CountedField(const CountedField&) = default;

    CountedField& operator=(const CountedField& other) { return *this = other.value; }
    CountedField& operator=(T newValue)
    {
        value = std::move(newValue);
        Writes->fetch_add(1, std::memory_order_relaxed);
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
    requires(!IsCountedField<U>::value && requires(const T& a, const U& b) { a == b; }) friend bool
    operator==(const CountedField& field, const U& other)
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
