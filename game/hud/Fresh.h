#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Template.h"

#include <memory>
#include <vector>

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

namespace game {

// Shows the children of a group one by one, each with a short particle effect at its place.
class Fresh final : public engine::Behaviour
{
public:
    float StartTime = 0.0f;  // seconds before the first child
    float FreshTime = 0.0f;  // seconds between children
    std::shared_ptr<engine::Template> Effect;
    float EffectTime = 0.0f;  // seconds an effect lives
    engine::Ref<engine::Transform> Group;
    float x = 0.0f, y = 0.0f, z = 0.0f;  // effect offset from the child
    std::vector<engine::Ref<engine::SceneObject>> GroupList;

protected:
    void Start() override;

private:
    engine::Routine Reveal();
    void PlayEffect(const engine::SceneObject& child) const;
};

}  // namespace game
