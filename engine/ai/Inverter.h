#pragma once
#include "engine/ai/ResultDecorator.h"

namespace engine::ai {

/// Success for a failed child, Failure for a successful one.
class Inverter : public ResultDecorator
{
protected:
    TaskStatus Map(TaskStatus childStatus) const override
    {
        if (childStatus == TaskStatus::Success) return TaskStatus::Failure;
        if (childStatus == TaskStatus::Failure) return TaskStatus::Success;
        return childStatus;
    }
};

}  // namespace engine::ai
