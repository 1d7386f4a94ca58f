/*
 * Builds a getter/setter tween and hands it to the current manager. TweenTo checks the two
 * functions and wraps them in a Tweener; RegisterTweener copies the manager's defaults into it and
 * adds it to the list. The getter is not called here, as the start value is read when the tween
 * first starts. The template bodies are out of the callers' sight, so the explicit instantiations
 * at the end supply them.
 */
#include "engine/tween/TweenTo.h"

#include "engine/core/Log.h"
#include "engine/tween/TweenManager.h"

namespace engine {

namespace detail {
template <class T>
Tween RegisterTweener(std::shared_ptr<Tweener<T>> tween, float duration)
{
    TweenManager& manager = TweenManager::Current();
    // Negative and NaN durations fail the comparison and become 0.0, as zero does.
    tween->duration = duration > 0.0f ? duration : 0.0;
    tween->ease = manager.defaultEase;
    tween->easeShape = DefaultEaseShape(manager.defaultEase);
    tween->autoKill = manager.defaultAutoKill;
    tween->loopType = manager.defaultLoopType;
    // A new tween has a delay of 0.0, so there is nothing to wait for.
    tween->delayComplete = true;
    return manager.Add(std::move(tween));
}
}  // namespace detail

// type_identity_t keeps the functions out of deduction: lambdas can be passed, and endValue alone
// picks T, so 5 makes an int tween and 5.0f a float one.
template <TweenValue T>
Tween TweenTo(std::type_identity_t<std::function<T()>> getter, std::type_identity_t<std::function<void(T)>> setter,
              T endValue, float duration)
{
    // An empty std::function throws when called, which would otherwise happen only once the tween
    // runs.
    if (!getter || !setter) {
        Log::Error("A tween needs both a getter and a setter; none was made.");
        return Tween();
    }
    return detail::RegisterTweener(std::make_shared<detail::Tweener<T>>(std::move(getter), std::move(setter), endValue),
                                   duration);
}

// Every value type of TweenValue.
template Tween TweenTo<float>(std::type_identity_t<std::function<float()>>,
                              std::type_identity_t<std::function<void(float)>>, float, float);
// A type added to TweenValue needs a line here and one in the list below, or its callers fail to
// link.
template Tween TweenTo<int>(std::type_identity_t<std::function<int()>>, std::type_identity_t<std::function<void(int)>>,
                            int, float);
template Tween TweenTo<Vector2>(std::type_identity_t<std::function<Vector2()>>,
                                std::type_identity_t<std::function<void(Vector2)>>, Vector2, float);
template Tween TweenTo<Vector3>(std::type_identity_t<std::function<Vector3()>>,
                                std::type_identity_t<std::function<void(Vector3)>>, Vector3, float);
template Tween TweenTo<Vector4>(std::type_identity_t<std::function<Vector4()>>,
                                std::type_identity_t<std::function<void(Vector4)>>, Vector4, float);
template Tween TweenTo<Color>(std::type_identity_t<std::function<Color()>>,
                              std::type_identity_t<std::function<void(Color)>>, Color, float);
template Tween TweenTo<Quaternion>(std::type_identity_t<std::function<Quaternion()>>,
                                   std::type_identity_t<std::function<void(Quaternion)>>, Quaternion, float);
template Tween detail::RegisterTweener<float>(std::shared_ptr<detail::Tweener<float>>, float);
template Tween detail::RegisterTweener<int>(std::shared_ptr<detail::Tweener<int>>, float);
template Tween detail::RegisterTweener<Vector2>(std::shared_ptr<detail::Tweener<Vector2>>, float);
template Tween detail::RegisterTweener<Vector3>(std::shared_ptr<detail::Tweener<Vector3>>, float);
template Tween detail::RegisterTweener<Vector4>(std::shared_ptr<detail::Tweener<Vector4>>, float);
template Tween detail::RegisterTweener<Color>(std::shared_ptr<detail::Tweener<Color>>, float);
template Tween detail::RegisterTweener<Quaternion>(std::shared_ptr<detail::Tweener<Quaternion>>, float);

}  // namespace engine
