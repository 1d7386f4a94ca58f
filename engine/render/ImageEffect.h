#pragma once
#include "engine/core/Behaviour.h"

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
};

}  // namespace engine
