#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

namespace game {

// The line of one bracket pair: its light fills towards the entrant who went through.
class LineLightCtrl : public engine::Behaviour
{
public:
    float _upValue = 0.5f;
    float _bottomValue = 0.5f;
    engine::Ref<engine::Image> _light;  // the image of the first child

    void ShowLight(bool upperWon);
    void CloseLight();

protected:
    void Awake() override;
};

}  // namespace game
