#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class CanvasScaler;
}

namespace game {

// Fits a canvas made for 16:9 to the screen's shape: its scaler matches the height (1) or the width (0), chosen
// once before the first frame from whether the canvas is wider than 16:9 and from LongIsOne.
class CanvasAdapterManager final : public engine::Behaviour
{
public:
    static constexpr float WideAspect = 1.7777778f;  // 16:9

    bool LongIsOne = false;  // set by the template: true matches the height on screens wider than 16:9

protected:
    void Start() override;

private:
    engine::Ref<engine::CanvasScaler> scaler;
};

}  // namespace game
