#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Layers.h"

namespace engine {

enum class LightType
{
    Spot,
    Directional,
    Point
};

enum class LightShadows
{
    None,
    Hard,
    Soft
};

/// A directional or point light. Each draw takes the brightest enabled directional light and up to four point
/// lights whose culling mask holds the drawn object's layer; spot lights light as point lights.
class Light final : public Behaviour
{
public:
    LightType type = LightType::Directional;
    Color color = Color::White();
    float intensity = 1.0f;
    float range = 10.0f;  // point lights fade to nothing at this distance
    float spotAngle = 30.0f;
    int cullingMask = LayerMask::Everything;
    /// A directional light with shadows casts them in the screen's cameras (the brightest one, when several do):
    /// Soft ones have filtered edges. Point and spot lights cast none.
    LightShadows shadows = LightShadows::None;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
