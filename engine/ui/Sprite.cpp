/*
 * Builds sprites from a texture and a pixel rect, and converts that rect into UV bounds. Create
 * corrects its input instead of failing, and the UV methods rely on this: they use the texture
 * without a null check.
 */
#include "engine/ui/Sprite.h"

#include "engine/core/Log.h"
#include "engine/core/Mathf.h"

#include <algorithm>

namespace engine {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot,
                                       float pixelsPerUnit, Vector4 border)
{
    std::shared_ptr<Sprite> sprite(new Sprite());
    if (!texture) {
        Log::Error("A sprite was made without a texture; it draws white.");
        texture = Texture2D::WhiteTexture();
    }
    const float width = float(texture->GetWidth());
    const float height = float(texture->GetHeight());
    // Each edge is clamped on its own: on a 64 pixel wide texture, x from -10 to 50 becomes 0 to
    // 50, and a rect wholly to the right ends with zero width at 64.
    const Rect clamped = Rect::MinMaxRect(std::clamp(rect.XMin(), 0.0f, width), std::clamp(rect.YMin(), 0.0f, height),
                                          std::clamp(rect.XMax(), 0.0f, width), std::clamp(rect.YMax(), 0.0f, height));
    if (clamped != rect)
        Log::Error("Sprite rect reaches outside its " + std::to_string(texture->GetWidth()) + "x" +
                   std::to_string(texture->GetHeight()) + " texture '" + texture->GetName() + "'; it is clamped.");
    // Moved only now, because the sizes and the error line above still read the texture.
    sprite->texture = std::move(texture);
    sprite->rect = clamped;
    sprite->pivot = pivot;
    sprite->pixelsPerUnit = pixelsPerUnit > 0.0f ? pixelsPerUnit : 100.0f;
    sprite->border = {std::max(border.x, 0.0f), std::max(border.y, 0.0f), std::max(border.z, 0.0f),
                      std::max(border.w, 0.0f)};
    return sprite;
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture)
{
    // Measured in its own statement, before the pointer is moved away; a null texture is left to
    // the other overload to replace.
    const Rect whole = texture ? Rect(0, 0, float(texture->GetWidth()), float(texture->GetHeight())) : Rect();
    return Create(std::move(texture), whole);
}

Vector4 Sprite::GetOuterUV() const
{
    // At least 1, so that an empty texture does not divide by zero.
    const float width = float(std::max(texture->GetWidth(), 1));
    const float height = float(std::max(texture->GetHeight(), 1));
    return {rect.XMin() / width, rect.YMin() / height, rect.XMax() / width, rect.YMax() / height};
}

Vector4 Sprite::GetInnerUV() const
{
    const float width = float(std::max(texture->GetWidth(), 1));
    const float height = float(std::max(texture->GetHeight(), 1));
    // With a 64 pixel wide texture, a rect from 0 to 32 and side borders of 8, u runs from 8 / 64
    // = 0.125 to 24 / 64 = 0.375.
    return {(rect.XMin() + border.x) / width, (rect.YMin() + border.y) / height, (rect.XMax() - border.z) / width,
            (rect.YMax() - border.w) / height};
}

}  // namespace engine
