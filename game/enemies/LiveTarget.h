#pragma once

namespace engine {
class SceneObject;
}

namespace game {

// Whether a body may still be chased or aimed at: it is on the field (active) and, when it carries health, not
// dead. A player waiting for a revive has his rig switched off, a killed bot is dead before it leaves the field.
class LiveTarget
{
public:
    static bool Holds(const engine::SceneObject* object);
};

}  // namespace game
