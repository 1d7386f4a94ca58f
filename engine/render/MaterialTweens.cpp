/*
 * Makes tweens that move one material property from its current value to an end value. Each public
 * function supplies a getter and a setter for its property; MaterialTween guards both against a
 * material that has gone and hands them to TweenTo. The property name is captured by value, so the
 * caller's string need not outlive the call.
 */
#include "engine/render/MaterialTweens.h"

#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/tween/TweenTo.h"

namespace engine {
namespace {
// Shared by the functions below; `factory` is the public function's name, used in the error line.
template <class T, class Get, class Set>
Tween MaterialTween(const std::shared_ptr<Material>& material, T endValue, float duration, const Object* owner, Get get,
                    Set set, const char* factory)
{
    if (!material) {
        Log::Error(std::string(factory) + " was given no material; no tween was made.");
        return Tween();
    }
    // A weak pointer keeps a running tween from holding the material alive. Once the material is
    // gone, the getter gives T{} and the setter does nothing.
    std::weak_ptr<Material> weak = material;
    return TweenTo<T>(
               [weak, get]() -> T {
                   const auto live = weak.lock();
                   return live ? get(*live) : T{};
               },
               [weak, set](T value) {
                   if (const auto live = weak.lock()) set(*live, value);
               },
               endValue, duration)
        .SetTarget(material.get(), owner);
}
}  // namespace

Tween TweenColor(const std::shared_ptr<Material>& material, Color endValue, float duration, std::string property,
                 const Object* owner)
{
    return MaterialTween<Color>(
        material, endValue, duration, owner, [property](const Material& m) { return m.GetColor(property); },
        [property](Material& m, Color value) { m.SetColor(property, value); }, "TweenColor");
}

// Tweens the alpha alone. The colour is read again at each write, so red, green and blue changed
// meanwhile by other code are kept. A colour that was not set starts from its default: alpha 1 for
// "_Color", 0.5 for "_TintColor".
Tween TweenFade(const std::shared_ptr<Material>& material, float endAlpha, float duration, std::string property,
                const Object* owner)
{
    return MaterialTween<float>(
        material, endAlpha, duration, owner, [property](const Material& m) { return m.GetColor(property).a; },
        [property](Material& m, float alpha) {
            Color color = m.GetColor(property);
            color.a = alpha;
            m.SetColor(property, color);
        },
        "TweenFade");
}

// A float that was not set reads as 0, and the first write creates it.
Tween TweenFloat(const std::shared_ptr<Material>& material, std::string property, float endValue, float duration,
                 const Object* owner)
{
    return MaterialTween<float>(
        material, endValue, duration, owner, [property](const Material& m) { return m.GetFloat(property); },
        [property](Material& m, float value) { m.SetFloat(property, value); }, "TweenFloat");
}

// An offset that was not set reads as (0, 0); the first write makes the slot, even without a
// texture.
Tween TweenTextureOffset(const std::shared_ptr<Material>& material, Vector2 endValue, float duration,
                         std::string property, const Object* owner)
{
    return MaterialTween<Vector2>(
        material, endValue, duration, owner, [property](const Material& m) { return m.GetTextureOffset(property); },
        [property](Material& m, Vector2 value) { m.SetTextureOffset(property, value); }, "TweenTextureOffset");
}

}  // namespace engine
