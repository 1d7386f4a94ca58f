#pragma once
#include "engine/ai/Task.h"

namespace engine::ai {

/// Stores `value` (a constant or another variable) in the variable bound to `variable`, then Success; Failure
/// with an error line when `variable` is unbound or the types do not fit (an int fits a float variable).
class SetVariable : public Action
{
public:
    SharedAny variable;
    SharedAny value;

    void DeclareFields(FieldList& fields) override;

protected:
    TaskStatus OnUpdate() override;
};

}  // namespace engine::ai
