#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Vector2.h"

namespace engine {

class Camera;
class Material;

/// A full-screen pass on the image of the camera on the same object. Enabled effects run after the scene is drawn,
/// in component order, each reading the previous result.
class ImageEffect : public Behaviour
{
public:
    /// The material of this frame's pass, its properties set; none to skip the pass.
    virtual const Material* GetPassMaterial(const Camera& camera) = 0;
    /// Asked after GetPassMaterial: how far (in pixels, each way within half a pixel) to shift this frame's image,
    /// for an effect that gathers samples over frames (temporal anti-aliasing).
    virtual Vector2 GetProjectionJitter() const { return {}; }
};

}  // namespace engine
