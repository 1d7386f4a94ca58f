/*
 * Copies a rectangle of rendered pixels from the backend into a texture, one pixel at a time. The
 * request is clipped twice: first against the source image, so the backend gets a region inside
 * it, then pixel by pixel against the destination.
 */
#include "engine/render/Graphics.h"

#include "engine/core/Log.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Texture.h"

#include <algorithm>

namespace engine {

void Graphics::ReadPixels(Texture2D& destination, PixelRegion source, int destX, int destY)
{
    RenderSystem& system = RenderSystem::Get();
    const RenderTexture* active = system.activeTexture.get();
    const int sourceWidth = active ? active->GetWidth() : system.screen.width;
    const int sourceHeight = active ? active->GetHeight() : system.screen.height;
    const int x0 = std::max(source.x, 0), y0 = std::max(source.y, 0);
    const int x1 = std::min(source.x + source.width, sourceWidth),
              y1 = std::min(source.y + source.height, sourceHeight);
    // A region with no width or height ends here too, not just one that misses the source.
    if (x1 <= x0 || y1 <= y0) {
        Log::Error("ReadPixels was asked for a region outside the " + std::to_string(sourceWidth) + "x" +
                   std::to_string(sourceHeight) + " source; nothing is read.");
        return;
    }
    const PixelRegion clamped{x0, y0, x1 - x0, y1 - y0};
    const std::vector<Color32> pixels = system.GetBackend().ReadPixels(active, clamped);
    // Cutting the left or bottom edge moves the target by the same amount, so the remaining pixels
    // keep their place: source.x = -3 with destX = 0 gives x0 = 0 and offsetX = 3.
    const int offsetX = destX + (x0 - source.x), offsetY = destY + (y0 - source.y);
    for (int y = 0; y < clamped.height; ++y) {
        for (int x = 0; x < clamped.width; ++x) {
            const int tx = offsetX + x, ty = offsetY + y;
            if (tx < 0 || ty < 0 || tx >= destination.GetWidth() || ty >= destination.GetHeight()) continue;
            destination.SetPixel(tx, ty, pixels[std::size_t(y) * std::size_t(clamped.width) + std::size_t(x)]);
        }
    }
}

}  // namespace engine
