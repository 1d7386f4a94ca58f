#pragma once
#include "engine/ai/ResultDecorator.h"

namespace engine::ai {

/// Success whatever the child's result.
class ReturnSuccess : public ResultDecorator
{
protected:
    TaskStatus Map(TaskStatus /*childStatus*/) const override { return TaskStatus::Success; }
};

}  // namespace engine::ai
