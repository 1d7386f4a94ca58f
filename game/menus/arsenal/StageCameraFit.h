#pragma once
#include "engine/core/Behaviour.h"

namespace game {

// Keeps the menu stage framed on any screen shape: on screens wider than the reference the camera keeps its vertical
// view, so the soldier stays the same share of the height; on narrower screens (tablets) it widens the vertical view
// so the horizontal one stays that of the reference, and the soldier keeps fitting between the home tab's cards.
class StageCameraFit : public engine::Behaviour
{
public:
    float wideFieldOfView = 30.0f;  // vertical, degrees, at the reference aspect or wider
    float referenceAspect = 16.0f / 9.0f;

    // The vertical view for a screen of that aspect.
    static float FieldOfViewFor(float wideFieldOfView, float referenceAspect, float aspect);

protected:
    void LateUpdate() override;
};

}  // namespace game
