#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
}

namespace game::vehicles {

// The gunboat scene's manager: it holds a current target that nothing uses yet.
class PaoTaiManager final : public engine::Behaviour
{
public:
    static PaoTaiManager* Instance() { return instance.Get(); }

    engine::Ref<engine::SceneObject> NowEnemy;

protected:
    void Awake() override { instance = this; }

private:
    static inline engine::Ref<PaoTaiManager> instance;
};

}  // namespace game::vehicles
