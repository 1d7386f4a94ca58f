#pragma once
#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/tween/Tween.h"

#include <memory>
#include <string>

namespace engine {

class Material;
class Object;

// Tweens of a material's properties. Each is keyed by the material (KillTweens(material.get()) stops them all)
// and, with an owner, dies with that object too. The tween holds the material weakly: once nobody else holds
// it, the tween writes nothing.

Tween TweenColor(const std::shared_ptr<Material>& material, Color endValue, float duration,
                 std::string property = "_Color", const Object* owner = nullptr);
/// Only the alpha of the colour property.
Tween TweenFade(const std::shared_ptr<Material>& material, float endAlpha, float duration,
                std::string property = "_Color", const Object* owner = nullptr);
Tween TweenFloat(const std::shared_ptr<Material>& material, std::string property, float endValue, float duration,
                 const Object* owner = nullptr);
Tween TweenTextureOffset(const std::shared_ptr<Material>& material, Vector2 endValue, float duration,
                         std::string property = "_MainTex", const Object* owner = nullptr);

}  // namespace engine
