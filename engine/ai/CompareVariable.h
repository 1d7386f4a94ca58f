#pragma once
#include "engine/ai/Task.h"

namespace engine::ai {

/// Success when `variable` relates to `value` by `operation`: "Equal", "NotEqual", "Less", "LessOrEqual",
/// "Greater" or "GreaterOrEqual". Numbers (int and float) compare by value; other kinds only (in)equality, and
/// objects by identity (a destroyed object equals none).
class CompareVariable : public Conditional
{
public:
    enum class Operation
    {
        Equal,
        NotEqual,
        Less,
        LessOrEqual,
        Greater,
        GreaterOrEqual
    };

    SharedAny variable;
    std::string operation = "Equal";
    SharedAny value;

    void DeclareFields(FieldList& fields) override;
    static bool Evaluate(Operation operation, const VariableValue& left, const VariableValue& right);

protected:
    void OnAwake() override;
    TaskStatus OnUpdate() override;

private:
    Operation parsed = Operation::Equal;
};

}  // namespace engine::ai
