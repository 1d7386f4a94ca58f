/*
 * Checks a variable against a value on each update, by an operation that is looked up once from
 * its text name when the task awakes. OnAwake turns the name into an enum value, and OnUpdate
 * passes it with both current values to Evaluate. Evaluate sends numbers to Relate and answers
 * everything else by equality alone.
 */
#include "engine/ai/CompareVariable.h"

#include "engine/core/Log.h"

#include <array>
#include <optional>
#include <string_view>

namespace engine::ai {

namespace {
// Kept in the order of the Operation enum, since OnAwake casts the index found here to it: "Less"
// at index 2 becomes Operation::Less.
constexpr std::array<std::string_view, 6> OperationNames = {"Equal",       "NotEqual", "Less",
                                                            "LessOrEqual", "Greater",  "GreaterOrEqual"};

std::optional<double> AsNumber(const VariableValue& value)
{
    if (const int* whole = std::get_if<int>(&value)) return *whole;
    if (const float* number = std::get_if<float>(&value)) return *number;
    return std::nullopt;
}

template <class T>
bool Relate(CompareVariable::Operation operation, T a, T b)
{
    using Op = CompareVariable::Operation;
    switch (operation) {
    case Op::Equal:
        return a == b;
    case Op::NotEqual:
        return a != b;
    case Op::Less:
        return a < b;
    case Op::LessOrEqual:
        return a <= b;
    case Op::Greater:
        return a > b;
    case Op::GreaterOrEqual:
        return a >= b;
    }
    return false;
}
}  // namespace

void CompareVariable::DeclareFields(FieldList& fields)
{
    fields.Add("variable", variable);
    fields.Add("operation", operation);
    fields.Add("value", value);
}

bool CompareVariable::Evaluate(Operation operation, const VariableValue& left, const VariableValue& right)
{
    const auto a = AsNumber(left);
    const auto b = AsNumber(right);
    if (a && b) {
        // Two ints are compared as ints; a mixed pair goes through double, which holds both
        // exactly, so int 3 is Less than float 3.5.
        if (std::holds_alternative<int>(left) && std::holds_alternative<int>(right))
            return Relate(operation, std::get<int>(left), std::get<int>(right));
        return Relate(operation, *a, *b);
    }
    // A number against a non-number ends up here too: variants of different kinds are unequal, so
    // int 1 and bool true are NotEqual.
    const bool equal = left == right;
    if (operation == Operation::Equal) return equal;
    if (operation == Operation::NotEqual) return !equal;
    return false;  // ordering is defined for numbers only
}

void CompareVariable::OnAwake()
{
    for (std::size_t i = 0; i < OperationNames.size(); ++i)
        if (OperationNames[i] == operation) {
            parsed = static_cast<Operation>(i);
            return;
        }
    Log::Error("CompareVariable '" + GetFriendlyName() + "': unknown operation '" + operation + "'; Equal is used.");
    parsed = Operation::Equal;
}

TaskStatus CompareVariable::OnUpdate()
{
    return Evaluate(parsed, variable.Value(), value.Value()) ? TaskStatus::Success : TaskStatus::Failure;
}

}  // namespace engine::ai
