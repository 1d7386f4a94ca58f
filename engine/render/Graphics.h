#pragma once
#include "engine/render/RenderBackend.h"

namespace engine {

class Texture2D;

/// Drawing helpers outside the cameras' own pass.
class Graphics
{
public:
    /// Copies `source` of the active render texture (the screen when none) into `destination` with its
    /// bottom-left corner at (destX, destY); the parts outside either image are skipped. Call Apply afterwards.
    static void ReadPixels(Texture2D& destination, PixelRegion source, int destX = 0, int destY = 0);
};

}  // namespace engine
