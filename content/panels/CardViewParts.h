#pragma once
#include <string>

namespace game {
class CardItem;
}
namespace engine {
class SceneObject;
}

namespace content {

// One card view of the reward panels: a card face with the item's picture and its amount below.
game::CardItem* AddCardView(engine::SceneObject& parent, const std::string& name);

}  // namespace content
