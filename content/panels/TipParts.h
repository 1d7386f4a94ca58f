#pragma once
#include <string>

namespace engine {
class SceneObject;
}

namespace content {

// The child image every tip shows behind its text.
engine::SceneObject* AddTipImage(engine::SceneObject& root, const std::string& name = "Image");
// The child text with its localised-text component.
engine::SceneObject* AddTipText(engine::SceneObject& root);

}  // namespace content
