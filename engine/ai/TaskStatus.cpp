/*
 * Gives the names of task results and abort types. The abort names are also what tree assets are
 * parsed against, so changing one changes the asset format.
 */
#include "engine/ai/TaskStatus.h"

namespace engine::ai {

std::string_view ToString(TaskStatus status)
{
    switch (status) {
    case TaskStatus::Inactive:
        return "Inactive";
    case TaskStatus::Failure:
        return "Failure";
    case TaskStatus::Success:
        return "Success";
    case TaskStatus::Running:
        return "Running";
    }
    // Reached for a value outside the enum.
    return "?";
}

std::string_view ToString(AbortType type)
{
    switch (type) {
    case AbortType::None:
        return "None";
    case AbortType::Self:
        return "Self";
    case AbortType::LowerPriority:
        return "LowerPriority";
    case AbortType::Both:
        return "Both";
    }
    return "?";
}

}  // namespace engine::ai
