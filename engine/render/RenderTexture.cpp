/*
 * Keeps a drawable texture's size and descriptor in step, and forwards pixel reads to the backend
 * the render system holds at that moment. The active target is one pointer stored in the render
 * system, so setting it here changes it for every user of that system.
 */
#include "engine/render/RenderTexture.h"

#include "engine/core/Log.h"
#include "engine/render/RenderSystem.h"

#include <algorithm>

namespace engine {

RenderTexture::RenderTexture(int width, int height, int depthBufferBits, RenderTextureFormat format)
    : RenderTexture(RenderTextureDescriptor{width, height, depthBufferBits, format, 1})
{}

RenderTexture::RenderTexture(const RenderTextureDescriptor& textureDescriptor)
    : Texture(std::max(textureDescriptor.width, 1), std::max(textureDescriptor.height, 1)),
      descriptor(textureDescriptor)
{
    if (textureDescriptor.width < 1 || textureDescriptor.height < 1)
        Log::Error("A render texture of " + std::to_string(textureDescriptor.width) + "x" +
                   std::to_string(textureDescriptor.height) + " pixels cannot exist; it is made 1x1 or wider.");
    // The descriptor still holds the requested size, while the base class got the clamped one. A
    // 0x64 request makes a 1x64 texture, and without these lines GetDescriptor would disagree with
    // GetWidth.
    descriptor.width = GetWidth();
    descriptor.height = GetHeight();
}

RenderTexture::~RenderTexture() = default;

void RenderTexture::SetSize(int width, int height)
{
    Resize(std::max(width, 1), std::max(height, 1));
    // These arrays are laid out for the old size: 4x2 leaves 8 entries, too few for 8x8. Emptying
    // them drops that stale layout.
    cpuColor.clear();
    cpuDepth.clear();
    descriptor.width = GetWidth();
    descriptor.height = GetHeight();
}

bool RenderTexture::Create()
{
    created = true;
    return true;
}

void RenderTexture::Release() { created = false; }

std::shared_ptr<RenderTexture> RenderTexture::GetActive() { return RenderSystem::Get().activeTexture; }

void RenderTexture::SetActive(std::shared_ptr<RenderTexture> texture)
{
    RenderSystem::Get().activeTexture = std::move(texture);
}

std::vector<Color32> RenderTexture::ReadPixels() const
{
    return RenderSystem::Get().GetBackend().ReadPixels(this, {0, 0, GetWidth(), GetHeight()});
}

std::shared_ptr<Texture2D> RenderTexture::ToTexture2D() const
{
    auto texture = std::make_shared<Texture2D>(GetWidth(), GetHeight(), ReadPixels());
    texture->SetName(GetName());
    return texture;
}

}  // namespace engine
