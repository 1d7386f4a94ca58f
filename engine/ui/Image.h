#pragma once
#include "engine/ui/Graphic.h"
#include "engine/ui/ICanvasRaycastFilter.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/Sprite.h"

#include <memory>

namespace engine {

/// Draws a sprite: stretched (Simple), nine-sliced by the sprite's border (Sliced), repeated (Tiled) or partly,
/// as a bar or a pie (Filled). Without a sprite it draws its colour.
class Image : public Graphic, public ICanvasRaycastFilter, public ILayoutElement
{
public:
    enum class Type
    {
        Simple,
        Sliced,
        Tiled,
        Filled
    };
    enum class FillMethod
    {
        Horizontal,
        Vertical,
        Radial90,
        Radial180,
        Radial360
    };
    // fillOrigin values per method.
    enum class OriginHorizontal
    {
        Left,
        Right
    };
    enum class OriginVertical
    {
        Bottom,
        Top
    };
    enum class Origin90
    {
        BottomLeft,
        TopLeft,
        TopRight,
        BottomRight
    };
    enum class Origin180
    {
        Bottom,
        Left,
        Top,
        Right
    };
    enum class Origin360
    {
        Bottom,
        Right,
        Top,
        Left
    };

    std::shared_ptr<Sprite> sprite;
    /// Drawn instead of sprite while set (a control's sprite-swap state).
    std::shared_ptr<Sprite> overrideSprite;
    Type type = Type::Simple;
    bool preserveAspect = false;  // Simple and Filled: fit the sprite's aspect inside the rect
    bool fillCenter = true;       // Sliced and Tiled
    FillMethod fillMethod = FillMethod::Radial360;
    float fillAmount = 1.0f;  // 0..1, clamped when drawn
    bool fillClockwise = true;
    int fillOrigin = 0;  // one of the Origin enums of fillMethod, as int
    /// Pointer hits need at least this alpha in the sprite under the pointer; 0 accepts the whole rect.
    float alphaHitTestMinimumThreshold = 0.0f;
    float pixelsPerUnitMultiplier = 1.0f;

    /// The sprite drawn: overrideSprite when set, else sprite.
    const std::shared_ptr<Sprite>& GetActiveSprite() const { return overrideSprite ? overrideSprite : sprite; }
    /// Sprite pixels per canvas unit: the sprite's own density over the canvas's reference.
    float GetPixelsPerUnit() const;
    /// Sizes the rect to the sprite's pixel size (and puts both anchors together).
    void SetNativeSize() override;
    UITexture GetMainTexture() const override;

    bool IsRaycastLocationValid(Vector2 screenPoint, const CameraView* camera) const override;

    float GetMinWidth() const override { return 0.0f; }
    float GetPreferredWidth() const override;
    float GetFlexibleWidth() const override { return -1.0f; }
    float GetMinHeight() const override { return 0.0f; }
    float GetPreferredHeight() const override;
    float GetFlexibleHeight() const override { return -1.0f; }

protected:
    void OnPopulateMesh(VertexHelper& mesh) override;
    bool IsMeshStale() const override;
    void RememberBuiltState() override;

private:
    struct BuiltState
    {
        const Sprite* sprite = nullptr;
        Type type = Type::Simple;
        bool preserveAspect = false;
        bool fillCenter = true;
        FillMethod fillMethod = FillMethod::Radial360;
        float fillAmount = 1.0f;
        bool fillClockwise = true;
        int fillOrigin = 0;
        float pixelsPerUnit = 1.0f;

        friend bool operator==(const BuiltState&, const BuiltState&) = default;
    };
    BuiltState CurrentState() const;

    /// The rect to draw in, shrunk to the sprite's aspect when preserveAspect asks for it.
    Rect GetDrawingRect(bool shouldPreserveAspect) const;
    /// Border in canvas units, shrunk when the rect is smaller than the border.
    Vector4 GetAdjustedBorder(Rect area) const;
    void GenerateSimple(VertexHelper& mesh) const;
    void GenerateSliced(VertexHelper& mesh) const;
    void GenerateTiled(VertexHelper& mesh) const;
    void GenerateFilled(VertexHelper& mesh) const;
    /// The UV under a local point, following the image's type; none outside the drawn area.
    std::optional<Vector2> LocalPointToUV(Vector2 local) const;

    BuiltState built;
};

}  // namespace engine
