#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Vector3.h"

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine::ai {

/// The kinds of shared variables, in the order of VariableValue's alternatives.
enum class VariableType
{
    Bool,
    Int,
    Float,
    String,
    Vector3,
    SceneObject,
    Behaviour,
    SceneObjectList
};

using SceneObjectList = std::vector<Ref<SceneObject>>;
/// The value of a variable or an event argument. Objects are handles, so a destroyed target reads as none.
using VariableValue =
    std::variant<bool, int, float, std::string, engine::Vector3, Ref<SceneObject>, Ref<Behaviour>, SceneObjectList>;

/// A value from a plain C++ one; a pointer to any behaviour (a MonsterAgent) becomes a Behaviour handle.
inline VariableValue ToVariableValue(const VariableValue& value) { return value; }
inline VariableValue ToVariableValue(bool value) { return value; }
inline VariableValue ToVariableValue(int value) { return value; }
inline VariableValue ToVariableValue(float value) { return value; }
inline VariableValue ToVariableValue(const char* value) { return std::string(value); }
inline VariableValue ToVariableValue(std::string value) { return value; }
inline VariableValue ToVariableValue(engine::Vector3 value) { return value; }
inline VariableValue ToVariableValue(SceneObject* value) { return Ref<SceneObject>(value); }
inline VariableValue ToVariableValue(Behaviour* value) { return Ref<Behaviour>(value); }
inline VariableValue ToVariableValue(SceneObjectList value) { return value; }

std::string_view ToString(VariableType type);
/// Parses a type name as written in assets ("Float", "SceneObject", ...).
std::optional<VariableType> ParseVariableType(std::string_view name);
VariableType TypeOf(const VariableValue& value);
VariableValue DefaultValue(VariableType type);
/// Short text of a value for log lines and dumps.
std::string Describe(const VariableValue& value);

/// A named, typed value shared by the tasks of one tree (or the actions of one state machine). Its type never
/// changes, so task fields bound to it may keep a pointer to its storage.
class SharedVariable
{
public:
    SharedVariable(std::string name, VariableValue value);

    const std::string& GetName() const { return name; }
    VariableType GetType() const { return TypeOf(value); }
    const VariableValue& GetValue() const { return value; }
    /// Stores `newValue` when its type matches; an int is accepted by a float variable. False (and nothing changes)
    /// otherwise.
    [[nodiscard]] bool SetValue(const VariableValue& newValue);

    template <class T>
    T* As()
    {
        return std::get_if<T>(&value);
    }
    template <class T>
    const T* As() const
    {
        return std::get_if<T>(&value);
    }

private:
    std::string name;
    VariableValue value;
};

/// The variables of one tree or state machine, by name. Variables are only ever added, never removed, so pointers
/// to them stay valid for the set's life.
class VariableSet
{
public:
    SharedVariable* Find(std::string_view name);
    const SharedVariable* Find(std::string_view name) const;
    bool Has(std::string_view name) const { return Find(name) != nullptr; }
    /// Declares a variable; an existing one of that name is returned unchanged.
    SharedVariable& Declare(std::string name, VariableValue initial);
    /// Sets an existing variable (logging a type mismatch) or declares a new one with the value's type.
    void Set(std::string_view name, const VariableValue& value);
    /// Puts every variable that `defaults` also has back to its value there.
    void ResetTo(const VariableSet& defaults);

    const std::vector<std::unique_ptr<SharedVariable>>& All() const { return variables; }

private:
    std::vector<std::unique_ptr<SharedVariable>> variables;
};

using EventArgs = std::span<const VariableValue>;

}  // namespace engine::ai
