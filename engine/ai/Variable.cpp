/*
 * Implements the typed values that tasks share by name, together with their text forms for assets
 * and logs. A type is identified by the index of the variant's active alternative, so the enum,
 * the name table and the variant all depend on one common order. VariableSet looks names up by
 * linear search and changes existing values through SharedVariable::SetValue, which never switches
 * the active alternative. That is what lets task fields hold pointers into a variable's storage
 * while values are set or reset.
 */
#include "engine/ai/Variable.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"

#include <array>

namespace engine::ai {

namespace {
// Indexed by the enum's numeric value: a new type needs its name at the same position here as in
// VariableType and VariableValue, or names would be parsed and printed as another type.
constexpr std::array<std::string_view, 8> TypeNames = {"Bool",    "Int",         "Float",     "String",
                                                       "Vector3", "SceneObject", "Behaviour", "SceneObjectList"};

std::string DescribeObject(const Object* object, const std::string& name)
{
    return object ? "'" + name + "'" : std::string("none");
}
}  // namespace

std::string_view ToString(VariableType type) { return TypeNames[static_cast<std::size_t>(type)]; }

std::optional<VariableType> ParseVariableType(std::string_view name)
{
    // The match is exact and case-sensitive, so "float" gives nullopt while "Float", at position
    // 2, gives VariableType::Float.
    for (std::size_t i = 0; i < TypeNames.size(); ++i)
        if (TypeNames[i] == name) return static_cast<VariableType>(i);
    return std::nullopt;
}

// The cast holds because the enum follows the variant's order: a float value has index 2, which is
// VariableType::Float.
VariableType TypeOf(const VariableValue& value) { return static_cast<VariableType>(value.index()); }

VariableValue DefaultValue(VariableType type)
{
    switch (type) {
    case VariableType::Bool:
        return false;
    // The literal's C++ type picks the alternative, so 0 here and 0.0f below are not
    // interchangeable.
    case VariableType::Int:
        return 0;
    case VariableType::Float:
        return 0.0f;
    case VariableType::String:
        return std::string();
    case VariableType::Vector3:
        return Vector3::Zero();
    case VariableType::SceneObject:
        return Ref<SceneObject>();
    case VariableType::Behaviour:
        return Ref<Behaviour>();
    case VariableType::SceneObjectList:
        return SceneObjectList();
    }
    // Reached only by a value outside the enum, since each enumerator returns above.
    return false;
}

std::string Describe(const VariableValue& value)
{
    struct Visitor
    {
        std::string operator()(bool v) const { return v ? "True" : "False"; }
        std::string operator()(int v) const { return std::to_string(v); }
        std::string operator()(float v) const { return format::General(v); }
        std::string operator()(const std::string& v) const { return "\"" + v + "\""; }
        std::string operator()(Vector3 v) const
        {
            return "(" + format::General(v.x) + ", " + format::General(v.y) + ", " + format::General(v.z) + ")";
        }
        std::string operator()(const Ref<SceneObject>& v) const
        {
            // The handle is resolved once and the name read only from a live object; an empty
            // handle prints as none.
            const SceneObject* object = v.Get();
            return DescribeObject(object, object ? object->GetName() : std::string());
        }
        std::string operator()(const Ref<Behaviour>& v) const
        {
            const Behaviour* behaviour = v.Get();
            return DescribeObject(behaviour, behaviour ? behaviour->GetName() : std::string());
        }
        std::string operator()(const SceneObjectList& v) const { return std::to_string(v.size()) + " objects"; }
    };
    return std::visit(Visitor{}, value);
}

SharedVariable::SharedVariable(std::string name, VariableValue value) : name(std::move(name)), value(std::move(value))
{}

bool SharedVariable::SetValue(const VariableValue& newValue)
{
    // Equal indexes guarantee that get_if finds the matching alternative, so its result can be
    // dereferenced.
    if (newValue.index() == value.index()) {
        // Assign in place so that bound fields keep pointing at the live alternative.
        std::visit([this](const auto& v) { *std::get_if<std::decay_t<decltype(v)>>(&value) = v; }, newValue);
        return true;
    }
    // The one conversion goes from int to float: 3 is stored as 3.0f, again in place. A float
    // offered to an int variable is refused.
    if (auto* number = std::get_if<float>(&value)) {
        if (const int* whole = std::get_if<int>(&newValue)) {
            *number = static_cast<float>(*whole);
            return true;
        }
    }
    return false;
}

SharedVariable* VariableSet::Find(std::string_view name)
{
    for (const auto& variable : variables)
        if (variable->GetName() == name) return variable.get();
    return nullptr;
}

const SharedVariable* VariableSet::Find(std::string_view name) const
{
    for (const auto& variable : variables)
        if (variable->GetName() == name) return variable.get();
    return nullptr;
}

SharedVariable& VariableSet::Declare(std::string name, VariableValue initial)
{
    // The existing variable wins even when `initial` has another type, so a caller that needs a
    // given type must check it.
    if (SharedVariable* existing = Find(name)) return *existing;
    // Each variable has its own allocation, so growth of the vector moves only the owning pointers
    // and not the variables.
    variables.push_back(std::make_unique<SharedVariable>(std::move(name), std::move(initial)));
    return *variables.back();
}

void VariableSet::Set(std::string_view name, const VariableValue& value)
{
    SharedVariable* variable = Find(name);
    if (!variable) {
        Declare(std::string(name), value);
        return;
    }
    if (!variable->SetValue(value))
        Log::Error("Variable '" + std::string(name) + "' is of type " + std::string(ToString(variable->GetType())) +
                   "; a " + std::string(ToString(TypeOf(value))) + " value was not stored.");
}

void VariableSet::ResetTo(const VariableSet& defaults)
{
    // Variables that `defaults` lacks, such as ones declared at run time by Set, keep their
    // current values. A type mismatch also leaves the value as it is, without a log line.
    for (const auto& variable : variables)
        if (const SharedVariable* initial = defaults.Find(variable->GetName()))
            (void)variable->SetValue(initial->GetValue());
}

}  // namespace engine::ai
