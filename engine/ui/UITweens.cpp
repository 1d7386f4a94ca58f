/*
 * Builds tweens for UI components by giving TweenTo a getter, a setter, an end value and a
 * duration. The component is passed along as the tween's target, and the lambdas hold it as a
 * plain pointer, so they rely on the tween ending with its component. Every function tests its
 * target through Present first and returns an empty Tween when there is none.
 */
#include "engine/ui/UITweens.h"

#include "engine/core/Log.h"
#include "engine/tween/TweenTo.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {
// Runs before any lambda captures the pointer, since the getter and setter dereference it
// unchecked. Taking a const void* lets all component types share it.
bool Present(const void* target, const char* what)
{
    if (target) return true;
    Log::Error(std::string(what) + " was asked of a none target; no tween is made.");
    return false;
}
}  // namespace

Tween TweenAnchorPos(RectTransform* target, Vector2 endValue, float duration)
{
    if (!Present(target, "TweenAnchorPos")) return {};
    return TweenTo<Vector2>(
        target, [target] { return target->GetAnchoredPosition(); },
        [target](Vector2 value) { target->SetAnchoredPosition(value); }, endValue, duration);
}

Tween TweenAnchorPosX(RectTransform* target, float endValue, float duration)
{
    if (!Present(target, "TweenAnchorPosX")) return {};
    return TweenTo<float>(
        target, [target] { return target->GetAnchoredPosition().x; },
        [target](float value) {
            // The y is read afresh on each step, so an X and a Y tween can run on one target
            // together. If x reaches 30 while y has moved from 0 to 12, this writes {30, 12}.
            target->SetAnchoredPosition({value, target->GetAnchoredPosition().y});
        },
        endValue, duration);
}

Tween TweenAnchorPosY(RectTransform* target, float endValue, float duration)
{
    if (!Present(target, "TweenAnchorPosY")) return {};
    return TweenTo<float>(
        target, [target] { return target->GetAnchoredPosition().y; },
        [target](float value) {
            target->SetAnchoredPosition({target->GetAnchoredPosition().x, value});
        },
        endValue, duration);
}

Tween TweenSizeDelta(RectTransform* target, Vector2 endValue, float duration)
{
    if (!Present(target, "TweenSizeDelta")) return {};
    return TweenTo<Vector2>(
        target, [target] { return target->GetSizeDelta(); }, [target](Vector2 value) { target->SetSizeDelta(value); },
        endValue, duration);
}

Tween TweenFillAmount(Image* target, float endValue, float duration)
{
    if (!Present(target, "TweenFillAmount")) return {};
    // The value goes straight into the field, so an endValue outside 0..1 is not clamped here.
    return TweenTo<float>(
        target, [target] { return target->fillAmount; }, [target](float value) { target->fillAmount = value; },
        endValue, duration);
}

Tween TweenColor(Graphic* target, Color endValue, float duration)
{
    if (!Present(target, "TweenColor")) return {};
    // Writes all four channels, so a TweenFade running on the same graphic competes with it for
    // the alpha.
    return TweenTo<Color>(
        target, [target] { return target->color; }, [target](Color value) { target->color = value; }, endValue,
        duration);
}

Tween TweenFade(Graphic* target, float endValue, float duration)
{
    if (!Present(target, "TweenFade")) return {};
    // Only the alpha is written, so a change made to the red, green or blue during the fade
    // survives.
    return TweenTo<float>(
        target, [target] { return target->color.a; }, [target](float value) { target->color.a = value; }, endValue,
        duration);
}

Tween TweenFade(CanvasGroup* target, float endValue, float duration)
{
    if (!Present(target, "TweenFade")) return {};
    return TweenTo<float>(
        target, [target] { return target->alpha; }, [target](float value) { target->alpha = value; }, endValue,
        duration);
}

}  // namespace engine
