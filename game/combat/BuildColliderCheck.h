#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"

#include <memory>

namespace engine {
class Material;
}

namespace game {

// On the preview piece of the aimed build mode: coloured `yesColor` where the piece may stand and `noColor` while
// anything but the floor is inside its trigger. Nothing of the game's flow shows the preview.
class BuildColliderCheck : public engine::Behaviour
{
public:
    static constexpr const char* FloorTag = "Floor";

    std::shared_ptr<engine::Material> material;
    engine::Color yesColor{0.0f, 1.0f, 0.0f, 0.5f};
    engine::Color noColor{1.0f, 0.0f, 0.0f, 0.5f};

    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

protected:
    void Start() override;

private:
    void Paint(engine::Color colour);
};

}  // namespace game
