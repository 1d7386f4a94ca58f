/*
 * Turns the JSON field values of an asset into constants and variable bindings on the declared
 * fields. ApplyFields looks each name up in the field list and visits the field's typed pointer
 * with an Applier, whose overload for that kind of field decides whether to bind a variable, store
 * a constant or refuse. A mistake is logged with the asset's location, and the loop goes on with
 * the next field.
 */
#include "engine/ai/FieldApply.h"

#include "engine/core/Log.h"

#include <cmath>
#include <type_traits>

namespace engine::ai {

namespace {

// Takes exactly three numbers, or an object with numeric x, y and z; a missing or non-numeric part
// gives nullopt, not a zero.
std::optional<Vector3> ParseVector(const nlohmann::json& value)
{
    if (value.is_array() && value.size() == 3 && value[0].is_number() && value[1].is_number() && value[2].is_number())
        return Vector3(value[0].get<float>(), value[1].get<float>(), value[2].get<float>());
    if (value.is_object() && value.contains("x") && value.contains("y") && value.contains("z") &&
        value["x"].is_number() && value["y"].is_number() && value["z"].is_number())
        return Vector3(value["x"].get<float>(), value["y"].get<float>(), value["z"].get<float>());
    return std::nullopt;
}

// The name in {"var": "<name>"}, or null when the value is no binding. The pointer leads into the
// JSON itself, so it lasts only as long as that value.
const std::string* BindingName(const nlohmann::json& value)
{
    if (!value.is_object()) return nullptr;
    const auto found = value.find("var");
    if (found == value.end() || !found->is_string()) return nullptr;
    return found->get_ptr<const std::string*>();
}

// Visitor for one field and one value. It keeps references to the context and the JSON, so it must
// not outlive the visit it is made for.
class Applier
{
public:
    Applier(const FieldContext& context, std::string_view field, const nlohmann::json& value)
        : context(context), field(field), value(value)
    {}

    template <class T>
    void operator()(T* plain)
    {
        if (BindingName(value)) {
            Fail("is a plain field and takes a constant, not a variable");
            return;
        }
        // Parsing by the field's own type makes the std::get below match: 3 for a float field
        // comes back as 3.0f, not as an int.
        const auto parsed = ParseConstant(value, VariableTypeOf<T>);
        if (!parsed) {
            Fail("needs a " + std::string(ToString(VariableTypeOf<T>)) + " constant");
            return;
        }
        *plain = std::get<T>(*parsed);
    }

    template <class T>
    void operator()(Shared<T>* shared)
    {
        constexpr VariableType type = VariableTypeOf<T>;
        if (const std::string* name = BindingName(value)) {
            SharedVariable* variable = FindOrDeclare(*name, type);
            // A null variable was already logged by FindOrDeclare, so only a type mismatch is
            // reported here.
            if (variable && !shared->Bind(*variable))
                Fail("is a " + std::string(ToString(type)) + " field; variable '" + *name + "' is a " +
                     std::string(ToString(variable->GetType())));
            return;
        }
        const auto parsed = ParseConstant(value, type);
        if (!parsed) {
            Fail("needs a " + std::string(ToString(type)) + " constant or a variable");
            return;
        }
        shared->SetValue(std::get<T>(*parsed));
    }

    void operator()(SharedAny* any)
    {
        if (const std::string* name = BindingName(value)) {
            if (!context.variables) {
                Fail("cannot bind to a variable here");
                return;
            }
            // An untyped field offers no type to declare a missing variable with, so a failed
            // lookup is an error and nothing is declared.
            SharedVariable* variable = context.variables->Find(*name);
            if (!variable) {
                Fail("binds to variable '" + *name + "', which the asset does not declare");
                return;
            }
            any->Bind(*variable);
            return;
        }
        const auto parsed = ParseConstant(value);
        if (!parsed || !any->SetValue(*parsed)) Fail("needs a constant or a variable");
    }

    void operator()(OwnerDefault* owner)
    {
        // Both null and "owner" select the owner; another string falls through to the error at the
        // end.
        if (value.is_null() || (value.is_string() && value.get<std::string>() == "owner")) {
            owner->UseOwner();
            return;
        }
        if (const std::string* name = BindingName(value)) {
            SharedVariable* variable = FindOrDeclare(*name, VariableType::SceneObject);
            if (variable && !owner->Bind(*variable))
                Fail("needs a SceneObject variable; '" + *name + "' is a " +
                     std::string(ToString(variable->GetType())));
            return;
        }
        Fail("needs \"owner\" or an object variable");
    }

    void operator()(GraphDecision** decision)
    {
        if (value.is_null()) {
            *decision = nullptr;
            return;
        }
        if (!value.is_string() || !context.findDecision) {
            Fail("needs the name of a decision");
            return;
        }
        *decision = context.findDecision(value.get<std::string>());
        // The result of a failed lookup has already been stored, so the field is null from here
        // on.
        if (!*decision) Fail("names decision '" + value.get<std::string>() + "', which the asset does not have");
    }

private:
    SharedVariable* FindOrDeclare(const std::string& name, VariableType type)
    {
        if (!context.variables) {
            Fail("cannot bind to a variable here");
            return nullptr;
        }
        // An existing variable is returned whatever its type; the caller's Bind detects a
        // mismatch.
        if (SharedVariable* found = context.variables->Find(name)) return found;
        Fail("binds to variable '" + name + "', which the asset does not declare; declared as " +
             std::string(ToString(type)));
        // The error does not stop the binding: the caller gets a fresh variable holding the
        // default value of the field's type.
        return &context.variables->Declare(name, DefaultValue(type));
    }

    void Fail(const std::string& why) const
    {
        Log::Error(context.where + ": field '" + std::string(field) + "' " + why + ".");
    }

    const FieldContext& context;
    std::string_view field;
    const nlohmann::json& value;
};

}  // namespace

std::optional<VariableValue> ParseConstant(const nlohmann::json& value)
{
    if (value.is_boolean()) return value.get<bool>();
    // Tested before is_number, which is true for integers too; otherwise 3 would become a float.
    if (value.is_number_integer()) return value.get<int>();
    if (value.is_number()) return value.get<float>();
    if (value.is_string()) return value.get<std::string>();
    if (auto vector = ParseVector(value)) return *vector;
    if (value.is_null()) return Ref<SceneObject>();
    return std::nullopt;
}

std::optional<VariableValue> ParseConstant(const nlohmann::json& value, VariableType type)
{
    switch (type) {
    case VariableType::Bool:
        if (value.is_boolean()) return value.get<bool>();
        break;
    case VariableType::Int:
        if (value.is_number_integer()) return value.get<int>();
        // A whole number written with a decimal point still fits an int: 3.0 gives 3, while 3.5 is
        // refused.
        if (value.is_number_float() && std::floor(value.get<double>()) == value.get<double>())
            return static_cast<int>(value.get<double>());
        break;
    case VariableType::Float:
        if (value.is_number()) return value.get<float>();
        break;
    case VariableType::String:
        if (value.is_string()) return value.get<std::string>();
        break;
    case VariableType::Vector3:
        if (auto vector = ParseVector(value)) return *vector;
        break;
    case VariableType::SceneObject:
    case VariableType::Behaviour:
        // Objects exist only at run time: an asset can give none, and code or a binding gives the rest.
        if (value.is_null()) return DefaultValue(type);
        break;
    case VariableType::SceneObjectList:
        // An asset can write only an empty list; one with elements is refused.
        if (value.is_null() || (value.is_array() && value.empty())) return DefaultValue(type);
        break;
    }
    return std::nullopt;
}

void ApplyFields(const FieldList& fields, const nlohmann::json& values, const FieldContext& context)
{
    if (values.is_null()) return;
    if (!values.is_object()) {
        Log::Error(context.where + ": \"fields\" must be an object; ignored.");
        return;
    }
    for (const auto& [name, value] : values.items()) {
        // The lookup goes from the asset's names to the fields, so a field the asset leaves out
        // keeps its current value.
        const FieldList::Entry* entry = fields.Find(name);
        if (!entry) {
            Log::Error(context.where + ": unknown field '" + name + "'; ignored.");
            continue;
        }
        std::visit(Applier(context, entry->name, value), entry->target);
    }
}

}  // namespace engine::ai
