#pragma once
#include "engine/core/SceneObject.h"
#include "engine/core/Vector2.h"
#include "engine/ui/Button.h"
#include "game/framework/ui/UIBase.h"

namespace content {

// A dialog's BACK button at the top left that closes the panel.
engine::Button* AddCloseButton(engine::SceneObject& root, game::UIBase& panel, engine::Vector2 offset);

}  // namespace content
