#pragma once
#include <string>
#include <variant>

namespace engine {

class Object;

/// The argument of a message sent by name (animation events, SendMessage, platform callbacks).
using MessageArg = std::variant<std::monostate, int, float, std::string, Object*>;

}  // namespace engine
