#pragma once
#include <string_view>

namespace engine::ai {

/// The result of a task tick. Inactive: the task has not run (or was stopped); any result but Running ends the node.
enum class TaskStatus
{
    Inactive,
    Failure,
    Success,
    Running
};

/// Which running tasks a composite's conditions may interrupt when their result changes.
/// Self: the composite's own later children; LowerPriority: the branches after it under its parent; Both.
enum class AbortType
{
    None,
    Self,
    LowerPriority,
    Both
};

std::string_view ToString(TaskStatus status);
std::string_view ToString(AbortType type);

}  // namespace engine::ai
