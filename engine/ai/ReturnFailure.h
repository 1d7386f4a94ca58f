#pragma once
#include "engine/ai/ResultDecorator.h"

namespace engine::ai {

/// Failure whatever the child's result.
class ReturnFailure : public ResultDecorator
{
protected:
    TaskStatus Map(TaskStatus /*childStatus*/) const override { return TaskStatus::Failure; }
};

}  // namespace engine::ai
