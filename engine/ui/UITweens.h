#pragma once
#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/tween/Tween.h"

namespace engine {

class CanvasGroup;
class Graphic;
class Image;
class RectTransform;

// Tweens of UI targets. Each is bound to its component: it dies silently with it, and KillTweens(component)
// stops it. A missing target logs an error and gives an inactive handle.

Tween TweenAnchorPos(RectTransform* target, Vector2 endValue, float duration);
Tween TweenAnchorPosX(RectTransform* target, float endValue, float duration);
Tween TweenAnchorPosY(RectTransform* target, float endValue, float duration);
Tween TweenSizeDelta(RectTransform* target, Vector2 endValue, float duration);
/// The image's fill amount, 0..1.
Tween TweenFillAmount(Image* target, float endValue, float duration);
/// The graphic's colour (an image's or a text's), alpha included.
Tween TweenColor(Graphic* target, Color endValue, float duration);
/// The graphic's colour alpha only.
Tween TweenFade(Graphic* target, float endValue, float duration);
Tween TweenFade(CanvasGroup* target, float endValue, float duration);

}  // namespace engine
