#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
class Text;
}  // namespace engine

namespace game {

// The look of one picture-quality button: a yellow label and a frame when it is the chosen preset.
class PictureQuality final : public engine::Behaviour
{
public:
    engine::Ref<engine::Text> _font;
    engine::Ref<engine::SceneObject> _frame;

    void Picture(bool isPict);
};

}  // namespace game
