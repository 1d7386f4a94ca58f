#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Vector2.h"

#include <memory>

namespace engine {
class Material;
}

namespace game {

// Scrolls a material's main texture from one offset to another, once or over and over, while enabled.
class UVOffsetTween final : public engine::Behaviour
{
public:
    std::shared_ptr<engine::Material> _mat;
    engine::Vector2 _startOffset;
    engine::Vector2 _endOffset;
    float _duration = 1.0f;
    bool _isLoop = false;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace game
