#pragma once
#include <any>
#include <string>
#include <variant>

namespace engine {

class Object;

/// The argument of a message sent by name (animation events, SendMessage, platform callbacks). Assets that are
/// not scene objects (an audio clip, a material) travel in the std::any, e.g. as their shared pointer.
using MessageArg = std::variant<std::monostate, int, float, std::string, Object*, std::any>;

}  // namespace engine
