#pragma once

namespace engine {
class SceneObject;
}

namespace game {

// The trees' contract for something that can be hurt.
class IDamageable
{
public:
    virtual ~IDamageable() = default;
    virtual void Damage(float amount, engine::SceneObject* origin) = 0;
    virtual bool IsAlive() = 0;
};

}  // namespace game
