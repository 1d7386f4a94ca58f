#pragma once

namespace engine {
class SceneObject;
}

namespace content {

// The menu frame placed in the menu scene: top bar, tab bar and the buttons of the panels that open by number.
void BuildMainPanel(engine::SceneObject& canvas);

}  // namespace content
