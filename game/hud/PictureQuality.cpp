/*
 * Switches a button between its chosen and plain look; an unset label or frame is skipped.
 */
#include "game/hud/PictureQuality.h"

#include "engine/core/Color.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"

namespace game {
namespace {
constexpr engine::Color ChosenYellow{1.0f, 0.922f, 0.016f, 1.0f};
}

void PictureQuality::Picture(bool isPict)
{
    if (_font) _font->color = isPict ? ChosenYellow : engine::Color::White();
    if (_frame) _frame->SetActive(isPict);
}

}  // namespace game
