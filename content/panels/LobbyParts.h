#pragma once
#include "engine/core/Vector2.h"

#include <string>

namespace engine {
class Button;
class SceneObject;
}  // namespace engine
namespace game {
class Message;
}

namespace content {

// A member card of the match lobbies: avatar, name, level, rank points and gun, the unknown mark and the lock.
game::Message* AddMemberCard(engine::SceneObject& parent, const std::string& name, engine::Vector2 position);
// A lobby's start button: the idle look "BeginContent" ("START") and the matching look "TimerContent" (shown
// hidden), both labelled in the player's language.
engine::Button* AddMatchButton(engine::SceneObject& parent);
// A row of rank stars, each with its lit star "Finished" and burst "LightEffect", centred on the row.
engine::SceneObject* AddRankStarRow(engine::SceneObject& parent, int count, float starSize, float spacing);
// A lobby's title at the top of the screen.
void AddLobbyTitle(engine::SceneObject& root, const std::string& title);

}  // namespace content
