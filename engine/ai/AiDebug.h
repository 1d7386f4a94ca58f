#pragma once
#include <string>

namespace engine {
class SceneObject;
}

namespace engine::ai {

/// Text of what a body's AI is doing: every tree on it (status and running nodes) and every state machine (state
/// and unfinished actions), in component order. For the log and for tests.
std::string DumpAi(const SceneObject& body);

}  // namespace engine::ai
