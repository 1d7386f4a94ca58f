/*
 * Blinks an image with one endless tween that ShowFade replaces or kills.
 */
#include "game/framework/ui/widgets/ImageFadeShow.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/UITweens.h"

namespace game {

void ImageFadeShow::ShowFade(bool active)
{
    if (!_thisImg) _thisImg = GetComponent<engine::Image>();  // called before the object first woke
    engine::Image* image = _thisImg.Get();
    if (!image) {
        engine::Log::Error("ImageFadeShow on '" + GetSceneObject()->GetName() + "' has no image to blink.");
        return;
    }
    // Runs on a repeated start as well: a new fade begun at alpha 0.5 would blink between 0.5 and
    // 0.2 instead of starting from 1.
    if (_tween) {
        _tween->Kill();
        engine::Color opaque = image->color;
        opaque.a = 1.0f;
        image->color = opaque;
    }
    if (active) _tween = engine::TweenFade(image, 0.2f, 1.0f).SetLoops(-1, engine::LoopType::Yoyo);
}

void ImageFadeShow::Awake() { _thisImg = GetComponent<engine::Image>(); }

}  // namespace game
