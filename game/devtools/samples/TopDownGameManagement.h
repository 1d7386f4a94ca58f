#pragma once
#include "engine/core/Behaviour.h"

#include <memory>

namespace engine {
class Texture2D;
}

namespace game::samples {

// The top-down sample level's cursor: its picture with the hot spot at its middle.
class TopDownGameManagement : public engine::Behaviour
{
public:
    std::shared_ptr<const engine::Texture2D> cursorTexture;

protected:
    void Awake() override;
};

}  // namespace game::samples
