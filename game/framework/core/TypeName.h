#pragma once
#include <string>
#include <typeinfo>

namespace game {

// The unqualified name of a type, "SceneNodePool" for game::SceneNodePool: singleton objects and log lines are
// named after their class.
std::string ShortTypeName(const std::type_info& type);
// The qualified, readable name of a type, "game::CallBack<bool>".
std::string FullTypeName(const std::type_info& type);

}  // namespace game
