#pragma once
#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector4.h"
#include "engine/ui/Texture.h"

#include <memory>
#include <string>

namespace engine {

/// A rectangle of a texture drawn as an image: its pixel rect in the texture, a border for nine-slicing and a pivot.
/// Sprites are shared data: images hold them by shared pointer, atlases hand them out by name.
class Sprite
{
public:
    /// `rect` in texture pixels; `pivot` normalised within the rect; `border` in pixels as
    /// (left, bottom, right, top). A rect outside the texture is clamped to it with an error line.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot = {0.5f, 0.5f},
                                          float pixelsPerUnit = 100.0f, Vector4 border = Vector4::Zero());
    /// The whole texture as one sprite.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture);

    const std::string& GetName() const { return name; }
    void SetName(std::string value) { name = std::move(value); }
    const std::shared_ptr<Texture2D>& GetTexture() const { return texture; }
    Rect GetRect() const { return rect; }
    /// Pixels from the rect's bottom-left corner.
    Vector2 GetPivot() const { return {rect.width * pivot.x, rect.height * pivot.y}; }
    Vector2 GetNormalizedPivot() const { return pivot; }
    Vector4 GetBorder() const { return border; }
    bool HasBorder() const { return border.x > 0 || border.y > 0 || border.z > 0 || border.w > 0; }
    float GetPixelsPerUnit() const { return pixelsPerUnit; }

    /// UV bounds as (uMin, vMin, uMax, vMax).
    Vector4 GetOuterUV() const;
    /// UV bounds of the part inside the border.
    Vector4 GetInnerUV() const;

private:
    Sprite() = default;

    std::string name;
    std::shared_ptr<Texture2D> texture;
    Rect rect;
    Vector2 pivot{0.5f, 0.5f};
    Vector4 border;
    float pixelsPerUnit = 100.0f;
};

}  // namespace engine
