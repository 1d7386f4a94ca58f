#pragma once
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

#include <functional>
#include <string>
#include <string_view>

namespace engine {

/// The component properties a clip's float tracks may animate, by component and property name ("CanvasGroup",
/// "alpha"). Modules and content register the ones their clips use, once, before the animators bind.
class AnimatedProperties
{
public:
    struct Binder
    {
        std::function<Component*(SceneObject&)> find;
        std::function<void(Component&, float)> set;
        std::function<float(Component&)> get;
    };

    template <class T>
    static void Register(std::string component, std::string property, void (*set)(T&, float), float (*get)(T&))
    {
        Add(std::move(component), std::move(property),
            Binder{[](SceneObject& object) -> Component* { return object.GetComponent<T>(); },
                   [set](Component& c, float value) { set(static_cast<T&>(c), value); },
                   [get](Component& c) { return get(static_cast<T&>(c)); }});
    }

    /// None when nothing is registered under these names.
    static const Binder* Find(std::string_view component, std::string_view property);

private:
    static void Add(std::string component, std::string property, Binder binder);
};

}  // namespace engine
