#pragma once
#include "engine/ai/Variable.h"

#include <cstddef>
#include <type_traits>
#include <utility>

namespace engine::ai {

namespace detail {
template <class T, std::size_t I = 0>
constexpr std::size_t ValueIndex()
{
    static_assert(I < std::variant_size_v<VariableValue>, "not a shared variable type");
    if constexpr (std::is_same_v<std::variant_alternative_t<I, VariableValue>, T>)
        return I;
    else
        return ValueIndex<T, I + 1>();
}
template <class T>
struct IsRef : std::false_type
{};
template <class T>
struct IsRef<Ref<T>> : std::true_type
{};
}  // namespace detail

template <class T>
constexpr VariableType VariableTypeOf = static_cast<VariableType>(detail::ValueIndex<T>());

/// A task or action field that the asset binds by name either to a constant or to a shared variable of the same
/// type. Bound, it reads and writes the variable itself, so every field bound to one variable sees each change.
template <class T>
class Shared
{
public:
    using ValueType = T;

    Shared() = default;
    Shared(T initial) : local(std::move(initial)) {}

    const T& Value() const { return bound ? *bound : local; }
    void SetValue(T value) { (bound ? *bound : local) = std::move(value); }
    /// The target of an object or behaviour field, or none.
    auto Get() const requires detail::IsRef<T>::value { return Value().Get(); }

    bool IsBound() const { return variable != nullptr; }
    /// The bound variable's name, or "" for a constant.
    std::string_view GetVariableName() const { return variable ? std::string_view(variable->GetName()) : ""; }
    /// Binds to `target`; false when its type differs.
    bool Bind(SharedVariable& target)
    {
        T* storage = target.As<T>();
        if (!storage) return false;
        bound = storage;
        variable = &target;
        return true;
    }

private:
    T local{};
    T* bound = nullptr;
    SharedVariable* variable = nullptr;
};

using SharedBool = Shared<bool>;
using SharedInt = Shared<int>;
using SharedFloat = Shared<float>;
using SharedString = Shared<std::string>;
using SharedVector3 = Shared<engine::Vector3>;
using SharedSceneObject = Shared<Ref<SceneObject>>;
using SharedBehaviour = Shared<Ref<Behaviour>>;
using SharedSceneObjectList = Shared<SceneObjectList>;

/// A field of any variable type: bound to a variable of whatever type it has, or a constant typed by the asset.
class SharedAny
{
public:
    const VariableValue& Value() const { return variable ? variable->GetValue() : local; }
    /// False when bound and the value's type does not fit the variable.
    [[nodiscard]] bool SetValue(const VariableValue& value)
    {
        if (variable) return variable->SetValue(value);
        local = value;
        set = true;
        return true;
    }
    bool IsBound() const { return variable != nullptr; }
    /// Bound, or given a constant (by the asset or by code).
    bool IsSet() const { return set; }
    SharedVariable* GetVariable() const { return variable; }
    void Bind(SharedVariable& target)
    {
        variable = &target;
        set = true;
    }

private:
    VariableValue local = false;
    SharedVariable* variable = nullptr;
    bool set = false;
};

/// A scene-object field that means "the owner" unless the asset binds it to an object variable.
class OwnerDefault
{
public:
    SceneObject* Get(SceneObject* owner) const { return useOwner ? owner : object.Get(); }
    bool UsesOwner() const { return useOwner; }
    void UseOwner() { useOwner = true; }
    bool Bind(SharedVariable& target)
    {
        if (!object.Bind(target)) return false;
        useOwner = false;
        return true;
    }

private:
    SharedSceneObject object;
    bool useOwner = true;
};

}  // namespace engine::ai
