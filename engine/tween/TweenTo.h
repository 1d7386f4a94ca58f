#pragma once
#include "engine/tween/Tween.h"
#include "engine/tween/Tweener.h"

#include <functional>
#include <type_traits>

namespace engine {

/// Tweens any value from what `getter` reads when the tween starts to `endValue` over `duration` seconds, writing
/// each frame's value through `setter`. The value type follows `endValue` (float, int, Vector2/3/4, Color,
/// Quaternion); ints step in whole numbers. Give the tween a target (SetTarget) when the setter writes into an
/// object: the tween then dies with the object and can be killed by target.
template <TweenValue T>
Tween TweenTo(std::type_identity_t<std::function<T()>> getter, std::type_identity_t<std::function<void(T)>> setter,
              T endValue, float duration);

/// The same, bound to `target` from the start (SetTarget(target)).
template <TweenValue T>
Tween TweenTo(const Object* target, std::type_identity_t<std::function<T()>> getter,
              std::type_identity_t<std::function<void(T)>> setter, T endValue, float duration)
{
    return TweenTo<T>(std::move(getter), std::move(setter), endValue, duration).SetTarget(target);
}

namespace detail {
/// Fills a new single tween with the manager's defaults and hands it to the frame.
template <class T>
Tween RegisterTweener(std::shared_ptr<Tweener<T>> tween, float duration);
}  // namespace detail

}  // namespace engine
