#pragma once
#include "engine/core/Behaviour.h"

#include <functional>
#include <utility>

namespace testing_support {

// Runs its action when its object wakes: put on a template's root, it counts the template's copies and never the
// template's sleeping prototype.
class WakeCounter : public engine::Behaviour
{
public:
    std::function<void()> onAwake;

    static void On(engine::SceneObject& root, std::function<void()> action)
    {
        root.AddComponent<WakeCounter>()->onAwake = std::move(action);
    }

protected:
    void Awake() override
    {
        if (onAwake) onAwake();
    }
};

}  // namespace testing_support
