#pragma once

namespace game::stategraph {

// Makes the soldiers' decisions and actions known to state graph assets by their class names.
void RegisterStateGraphNodes();

}  // namespace game::stategraph
