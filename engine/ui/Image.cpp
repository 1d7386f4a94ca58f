/*
 * Builds the mesh that shows a sprite inside a rect and tests pointer hits against the sprite's
 * alpha. OnPopulateMesh hands the cleared mesh to the generator for the current type; the sliced
 * and tiled generators fall back to a simpler one when the sprite cannot supply their slices or
 * tiles. GetDrawingRect gives the generators their area, GetAdjustedBorder the border bands, and
 * radial fills are worked out in a small box before being scaled to the rect. Hit tests run the
 * opposite way, from screen point to local point to UV. RememberBuiltState stores a snapshot of
 * the settings, which IsMeshStale later compares with the current ones.
 */
#include "engine/ui/Image.h"

#include "engine/core/Mathf.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {
namespace {
// Ordered as left, bottom, right, top, like the sprite's UV rects, so x and y are the minimum
// corner and z and w the maximum.
constexpr Vector4 FullUV{0.0f, 0.0f, 1.0f, 1.0f};
// More tiles than this are drawn larger instead, so a tiny sprite on a huge rect cannot flood the mesh.
constexpr int MaxTiles = 4096;

void AddQuad(VertexHelper& mesh, Vector2 min, Vector2 max, Color32 color, Vector2 uvMin, Vector2 uvMax)
{
    // Triangle indices count from the start of the whole mesh, which may already hold other quads,
    // so the base has to be read before the four vertices are added.
    const int start = mesh.GetCurrentVertCount();
    mesh.AddVert({min.x, min.y, 0.0f}, color, {uvMin.x, uvMin.y});
    mesh.AddVert({min.x, max.y, 0.0f}, color, {uvMin.x, uvMax.y});
    mesh.AddVert({max.x, max.y, 0.0f}, color, {uvMax.x, uvMax.y});
    mesh.AddVert({max.x, min.y, 0.0f}, color, {uvMax.x, uvMin.y});
    mesh.AddTriangle(start, start + 1, start + 2);
    mesh.AddTriangle(start + 2, start + 3, start);
}

// The pie of a radial fill, worked out in a box whose quarter-turns are unit squares (1x1 for 90 degrees, 2x1 or
// 1x2 for 180, 2x2 for 360), so that a fill of one eighth always reaches a corner whatever the rect's shape.
struct RadialSetup
{
    Vector2 box;
    // On a corner of the box for Radial90, in the middle of a side for Radial180 and in the middle
    // of the box for Radial360.
    Vector2 center;
    // Counterclockwise from the positive x axis, so 90 points up.
    float startDegrees = 0.0f;
    float sweepDegrees = 0.0f;  // negative: clockwise
};

// Picks the box, the centre and the angles for one fill. Radial90 and Radial180 cover the fixed
// span that lies inside the box, beginning at spanMin. The mask in origin & 3 keeps the table
// index within 0 to 3, so an origin of 5 acts as 1.
RadialSetup SetUpRadial(Image::FillMethod method, int origin, bool clockwise, float amount)
{
    RadialSetup setup;
    float spanMin = 0.0f;
    float span = 90.0f;
    switch (method) {
    case Image::FillMethod::Radial90: {
        static constexpr std::array<Vector2, 4> corners{Vector2{0, 0}, Vector2{0, 1}, Vector2{1, 1}, Vector2{1, 0}};
        static constexpr std::array<float, 4> mins{0.0f, -90.0f, 180.0f, 90.0f};
        setup.box = {1, 1};
        setup.center = corners[std::size_t(origin & 3)];
        spanMin = mins[std::size_t(origin & 3)];
        break;
    }
    case Image::FillMethod::Radial180: {
        // The box is two squares long on the side that holds the centre: origin 0 gives a 2x1 box
        // with its centre at (1, 0) and the span from 0 to 180 degrees.
        static constexpr std::array<Vector2, 4> boxes{Vector2{2, 1}, Vector2{1, 2}, Vector2{2, 1}, Vector2{1, 2}};
        static constexpr std::array<Vector2, 4> centers{Vector2{1, 0}, Vector2{0, 1}, Vector2{1, 1}, Vector2{1, 1}};
        static constexpr std::array<float, 4> mins{0.0f, -90.0f, 180.0f, 90.0f};
        setup.box = boxes[std::size_t(origin & 3)];
        setup.center = centers[std::size_t(origin & 3)];
        spanMin = mins[std::size_t(origin & 3)];
        span = 180.0f;
        break;
    }
    default: {
        // A full turn can run either way from the same ray, so the start depends on the origin
        // alone and the direction only sets the sign of the sweep.
        static constexpr std::array<float, 4> starts{270.0f, 0.0f, 90.0f, 180.0f};
        setup.box = {2, 2};
        setup.center = {1, 1};
        setup.startDegrees = starts[std::size_t(origin & 3)];
        setup.sweepDegrees = (clockwise ? -360.0f : 360.0f) * amount;
        return setup;
    }
    }
    // A clockwise fill starts at the far end of the span and runs back. Radial90 from origin 0 at
    // amount 0.5 starts at 90 degrees and sweeps -45, ending on the box's corner (1, 1).
    setup.startDegrees = clockwise ? spanMin + span : spanMin;
    setup.sweepDegrees = (clockwise ? -span : span) * amount;
    return setup;
}

// Where the ray from `from` along `degrees` leaves the box.
Vector2 ExitPoint(const RadialSetup& setup, float degrees)
{
    const float radians = degrees * Mathf::Deg2Rad;
    Vector2 direction{std::cos(radians), std::sin(radians)};
    // The cosine of 90 degrees comes out as a tiny nonzero float. Snapping it to zero keeps
    // axis-aligned rays exactly on their axis and lets the loop skip the division for it.
    if (Mathf::Abs(direction.x) < 1e-6f) direction.x = 0.0f;
    if (Mathf::Abs(direction.y) < 1e-6f) direction.y = 0.0f;
    float t = Mathf::Infinity;
    for (int axis = 0; axis < 2; ++axis) {
        if (direction[axis] == 0.0f) continue;
        // On each axis the ray can only leave through the side it points to, and the nearer of the
        // two crossings is the exit. From (0, 0) in a 1x1 box at 30 degrees, x is reached after
        // 1.155 and y after 2, so the exit is (1, 0.577).
        const float edge = direction[axis] > 0.0f ? setup.box[axis] : 0.0f;
        const float along = (edge - setup.center[axis]) / direction[axis];
        // A centre lying on a side is at distance zero from it; counting that crossing would end
        // the ray where it starts.
        if (along > 1e-6f) t = Mathf::Min(t, along);
    }
    if (t == Mathf::Infinity) return setup.center;
    return setup.center + direction * t;
}

// The pie as a fan around its centre, in the box's coordinates.
std::vector<Vector2> RadialPolygon(const RadialSetup& setup)
{
    // The centre must stay first: GenerateFilled uses point 0 as the vertex shared by the whole
    // fan.
    std::vector<Vector2> points{setup.center, ExitPoint(setup, setup.startDegrees)};
    const float sweep = Mathf::Abs(setup.sweepDegrees);
    const float direction = setup.sweepDegrees < 0.0f ? -1.0f : 1.0f;
    std::vector<std::pair<float, Vector2>> between;
    for (Vector2 corner : {Vector2{0, 0}, Vector2{setup.box.x, 0}, setup.box, Vector2{0, setup.box.y}}) {
        const Vector2 offset = corner - setup.center;
        // For Radial90 the centre is itself a corner and has no direction from itself, so it
        // cannot be sorted by angle.
        if (offset.SqrMagnitude() < 1e-10f) continue;
        const float angle = std::atan2(offset.y, offset.x) * Mathf::Rad2Deg;
        // How far the sweep has turned when it meets this corner, from 0 up to 360 in either
        // direction. For a clockwise sweep starting at 270 degrees in the 2x2 box, corner (0, 0)
        // lies at -135, and (-135 - 270) * -1 = 405 wraps to 45.
        const float delta = Mathf::Repeat((angle - setup.startDegrees) * direction, 360.0f);
        // Corners at either end of the sweep are left out because ExitPoint already yields them,
        // and a repeated point would add an empty triangle.
        if (delta > 1e-3f && delta < sweep - 1e-3f) between.emplace_back(delta, corner);
    }
    // The corners were gathered in box order; the outline has to meet them in sweep order or the
    // fan would fold over itself.
    std::sort(between.begin(), between.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [delta, corner] : between)
        points.push_back(corner);
    points.push_back(ExitPoint(setup, setup.startDegrees + setup.sweepDegrees));
    return points;
}
}  // namespace

float Image::GetPixelsPerUnit() const
{
    const std::shared_ptr<Sprite>& sprite = GetActiveSprite();
    const float spritePixels = sprite ? sprite->GetPixelsPerUnit() : 100.0f;
    const Canvas* canvas = GetCanvas();
    const float reference = canvas && canvas->referencePixelsPerUnit > 0.0f ? canvas->referencePixelsPerUnit : 100.0f;
    // A sprite of 200 pixels per unit on a canvas with a reference of 100 gives 2, so 64 sprite
    // pixels cover 32 canvas units. Both sides fall back to 100, which makes the result 1 without
    // a sprite and a canvas.
    return spritePixels / reference;
}

void Image::SetNativeSize()
{
    const std::shared_ptr<Sprite>& sprite = GetActiveSprite();
    RectTransform* rect = GetRectTransform();
    if (!sprite || !rect) return;
    const float pixelsPerUnit = GetPixelsPerUnit();
    // The anchors go together first, because the size delta equals the rect's size only when no
    // anchor span is added to it.
    rect->SetAnchorMax(rect->GetAnchorMin());
    rect->SetSizeDelta(sprite->GetRect().Size() / pixelsPerUnit);
}

UITexture Image::GetMainTexture() const
{
    const std::shared_ptr<Sprite>& sprite = GetActiveSprite();
    if (!sprite || !sprite->GetTexture()) return {};
    // The raw pointer carries no ownership, so it is good only while something else keeps the
    // texture alive.
    return {UITexture::Kind::Texture, sprite->GetTexture().get(), nullptr, -1};
}

float Image::GetPreferredWidth() const
{
    const std::shared_ptr<Sprite>& sprite = GetActiveSprite();
    if (!sprite) return 0.0f;
    // Only the border bands need room here, since the centre can shrink to nothing. Borders of 12
    // and 12 pixels at 2 pixels per unit ask for 12 units.
    if (type == Type::Sliced || type == Type::Tiled)
        return (sprite->GetBorder().x + sprite->GetBorder().z) / GetPixelsPerUnit();
    return sprite->GetRect().width / GetPixelsPerUnit();
}

float Image::GetPreferredHeight() const
{
    const std::shared_ptr<Sprite>& sprite = GetActiveSprite();
    if (!sprite) return 0.0f;
    // The same rule as for the width, with y as the bottom border and w as the top one.
    if (type == Type::Sliced || type == Type::Tiled)
        return (sprite->GetBorder().y + sprite->GetBorder().w) / GetPixelsPerUnit();
    return sprite->GetRect().height / GetPixelsPerUnit();
}

Image::BuiltState Image::CurrentState() const
{
    return {sprite.get(),  type,       preserveAspect,
            fillCenter,    fillMethod, fillAmount,
            fillClockwise, fillOrigin, GetPixelsPerUnit() * pixelsPerUnitMultiplier};
}

// Either reason is enough: the base class's own check, or a difference from the snapshot taken by
// RememberBuiltState.
bool Image::IsMeshStale() const { return Graphic::IsMeshStale() || !(CurrentState() == built); }

void Image::RememberBuiltState()
{
    Graphic::RememberBuiltState();
    built = CurrentState();
}

Rect Image::GetDrawingRect(bool shouldPreserveAspect) const
{
    const std::shared_ptr<Sprite>& sprite = GetActiveSprite();
    const RectTransform* rectTransform = GetRectTransform();
    if (!rectTransform) return {};
    Rect area = rectTransform->GetRect();
    // The height checks also guard the two ratios below against division by zero.
    if (!shouldPreserveAspect || !sprite || sprite->GetRect().height <= 0.0f || area.height <= 0.0f) return area;
    const float spriteRatio = sprite->GetRect().width / sprite->GetRect().height;
    const float rectRatio = area.width / area.height;
    const Vector2 pivot = rectTransform->GetPivot();
    // Only the side with room to spare shrinks, and the pivot decides where the freed space goes.
    // A 200x100 sprite in a 100x100 rect gets height 50; with pivot.y at 0.5 it moves up 25, with
    // 0 it stays on the bottom edge.
    if (spriteRatio > rectRatio) {
        const float oldHeight = area.height;
        area.height = area.width / spriteRatio;
        area.y += (oldHeight - area.height) * pivot.y;
    } else {
        const float oldWidth = area.width;
        area.width = area.height * spriteRatio;
        area.x += (oldWidth - area.width) * pivot.x;
    }
    return area;
}

// Needs an active sprite, which it reads without a check; callers test for one first.
Vector4 Image::GetAdjustedBorder(Rect area) const
{
    const std::shared_ptr<Sprite>& sprite = GetActiveSprite();
    // The floor keeps a zero or negative multiplier from dividing by zero or turning the borders
    // negative.
    const float pixelsPerUnit = Mathf::Max(GetPixelsPerUnit() * pixelsPerUnitMultiplier, 1e-4f);
    Vector4 border = sprite->GetBorder() / pixelsPerUnit;
    // Borders wider than the rect shrink in proportion, so the corners meet instead of overlapping.
    const float width = border.x + border.z;
    // Each axis shrinks on its own. Left and right borders of 30 and 10 in a rect 20 wide are both
    // halved, to 15 and 5, and fill it exactly.
    if (width > area.width && width > 0.0f) {
        border.x *= area.width / width;
        border.z *= area.width / width;
    }
    const float height = border.y + border.w;
    if (height > area.height && height > 0.0f) {
        border.y *= area.height / height;
        border.w *= area.height / height;
    }
    return border;
}

void Image::OnPopulateMesh(VertexHelper& mesh)
{
    // Cleared before the early return, so an image without a rect transform ends up with an empty
    // mesh.
    mesh.Clear();
    if (!GetRectTransform()) return;
    switch (type) {
    case Type::Simple:
        GenerateSimple(mesh);
        break;
    case Type::Sliced:
        GenerateSliced(mesh);
        break;
    case Type::Tiled:
        GenerateTiled(mesh);
        break;
    case Type::Filled:
        GenerateFilled(mesh);
        break;
    }
}

void Image::GenerateSimple(VertexHelper& mesh) const
{
    const std::shared_ptr<Sprite>& sprite = GetActiveSprite();
    const Rect area = GetDrawingRect(preserveAspect);
    const Vector4 uv = sprite ? sprite->GetOuterUV() : FullUV;
    AddQuad(mesh, area.Min(), area.Max(), Color32(color), {uv.x, uv.y}, {uv.z, uv.w});
}

void Image::GenerateSliced(VertexHelper& mesh) const
{
    const std::shared_ptr<Sprite>& sprite = GetActiveSprite();
    // Without a border there is nothing to slice, so the whole sprite is stretched.
    if (!sprite || !sprite->HasBorder()) {
        GenerateSimple(mesh);
        return;
    }
    const Rect area = GetDrawingRect(false);
    const Vector4 border = GetAdjustedBorder(area);
    const Vector4 outer = sprite->GetOuterUV();
    const Vector4 inner = sprite->GetInnerUV();
    // Four grid lines per axis bound three columns and three rows. The UV lines below match them
    // index by index, so cell (x, y) takes its corners from entries x, x + 1 and y, y + 1 of both
    // sets.
    const std::array<float, 4> xs{area.XMin(), area.XMin() + border.x, area.XMax() - border.z, area.XMax()};
    const std::array<float, 4> ys{area.YMin(), area.YMin() + border.y, area.YMax() - border.w, area.YMax()};
    const std::array<float, 4> us{outer.x, inner.x, inner.z, outer.z};
    const std::array<float, 4> vs{outer.y, inner.y, inner.w, outer.w};
    const Color32 tint(color);
    for (std::size_t x = 0; x < 3; ++x)
        for (std::size_t y = 0; y < 3; ++y) {
            if (!fillCenter && x == 1 && y == 1) continue;
            // Leaves out cells without area: a border of zero, or a centre squeezed away where the
            // borders meet.
            if (xs[x + 1] <= xs[x] || ys[y + 1] <= ys[y]) continue;
            AddQuad(mesh, {xs[x], ys[y]}, {xs[x + 1], ys[y + 1]}, tint, {us[x], vs[y]}, {us[x + 1], vs[y + 1]});
        }
}

void Image::GenerateTiled(VertexHelper& mesh) const
{
    const std::shared_ptr<Sprite>& sprite = GetActiveSprite();
    if (!sprite) {
        GenerateSimple(mesh);
        return;
    }
    const Rect area = GetDrawingRect(false);
    const float pixelsPerUnit = Mathf::Max(GetPixelsPerUnit() * pixelsPerUnitMultiplier, 1e-4f);
    const Vector4 spriteBorder = sprite->GetBorder();
    // One tile is the part of the sprite between its borders, in canvas units.
    Vector2 tile{(sprite->GetRect().width - spriteBorder.x - spriteBorder.z) / pixelsPerUnit,
                 (sprite->GetRect().height - spriteBorder.y - spriteBorder.w) / pixelsPerUnit};
    // The borders take up the whole sprite on some axis, so no step could advance; the sliced
    // generator stretches what is there.
    if (tile.x <= 0.0f || tile.y <= 0.0f) {
        GenerateSliced(mesh);
        return;
    }
    const Vector4 border = sprite->HasBorder() ? GetAdjustedBorder(area) : Vector4::Zero();
    const Rect inner = Rect::MinMaxRect(area.XMin() + border.x, area.YMin() + border.y, area.XMax() - border.z,
                                        area.YMax() - border.w);
    const float tiles = std::ceil(inner.width / tile.x) * std::ceil(inner.height / tile.y);
    // The count depends on both sides, so each grows by the square root of the excess. Tiles of
    // 5x5 on a 1000x1000 area would be 40000; the factor sqrt(40000 / 4096) = 3.125 makes them
    // 15.625 wide, 64 by 64.
    if (tiles > float(MaxTiles)) tile = tile * std::sqrt(tiles / float(MaxTiles));

    const Vector4 outer = sprite->GetOuterUV();
    const Vector4 innerUV = sprite->HasBorder() ? sprite->GetInnerUV() : outer;
    const Color32 tint(color);
    // Steps of one tile over [from, to); the last one is cut short, with its UV cut to match.
    auto forEachStep = [](float from, float to, float step, auto&& emit) {
        // The small margin keeps rounding in the repeated additions from emitting a sliver at the
        // end. From 0 to 100 in steps of 40 this gives 0-40, 40-80 and 80-100, the last with
        // fraction 0.5.
        for (float at = from; at < to - 1e-4f; at += step)
            emit(at, Mathf::Min(at + step, to), (Mathf::Min(at + step, to) - at) / step);
    };
    const Vector2 uvMin{innerUV.x, innerUV.y};
    const Vector2 uvSpan{innerUV.z - innerUV.x, innerUV.w - innerUV.y};
    if (fillCenter)
        forEachStep(inner.YMin(), inner.YMax(), tile.y, [&](float y0, float y1, float fy) {
            forEachStep(inner.XMin(), inner.XMax(), tile.x, [&](float x0, float x1, float fx) {
                AddQuad(mesh, {x0, y0}, {x1, y1}, tint, uvMin, uvMin + Vector2(uvSpan.x * fx, uvSpan.y * fy));
            });
        });
    if (!sprite->HasBorder()) return;
    // Edges repeat along their length; corners are drawn once.
    forEachStep(inner.YMin(), inner.YMax(), tile.y, [&](float y0, float y1, float fy) {
        const float v1 = innerUV.y + uvSpan.y * fy;
        if (border.x > 0)
            AddQuad(mesh, {area.XMin(), y0}, {inner.XMin(), y1}, tint, {outer.x, innerUV.y}, {innerUV.x, v1});
        if (border.z > 0)
            AddQuad(mesh, {inner.XMax(), y0}, {area.XMax(), y1}, tint, {innerUV.z, innerUV.y}, {outer.z, v1});
    });
    forEachStep(inner.XMin(), inner.XMax(), tile.x, [&](float x0, float x1, float fx) {
        const float u1 = innerUV.x + uvSpan.x * fx;
        if (border.y > 0)
            AddQuad(mesh, {x0, area.YMin()}, {x1, inner.YMin()}, tint, {innerUV.x, outer.y}, {u1, innerUV.y});
        if (border.w > 0)
            AddQuad(mesh, {x0, inner.YMax()}, {x1, area.YMax()}, tint, {innerUV.x, innerUV.w}, {u1, outer.w});
    });
    const std::array<float, 4> xs{area.XMin(), inner.XMin(), inner.XMax(), area.XMax()};
    const std::array<float, 4> ys{area.YMin(), inner.YMin(), inner.YMax(), area.YMax()};
    const std::array<float, 4> us{outer.x, innerUV.x, innerUV.z, outer.z};
    const std::array<float, 4> vs{outer.y, innerUV.y, innerUV.w, outer.w};
    // Indices 0 and 2 are the outer columns and rows, so only the four corners are visited.
    for (std::size_t x : {std::size_t(0), std::size_t(2)})
        for (std::size_t y : {std::size_t(0), std::size_t(2)})
            if (xs[x + 1] > xs[x] && ys[y + 1] > ys[y])
                AddQuad(mesh, {xs[x], ys[y]}, {xs[x + 1], ys[y + 1]}, tint, {us[x], vs[y]}, {us[x + 1], vs[y + 1]});
}

void Image::GenerateFilled(VertexHelper& mesh) const
{
    const std::shared_ptr<Sprite>& sprite = GetActiveSprite();
    const float amount = Mathf::Clamp01(fillAmount);
    // Too little to see, so the mesh stays empty.
    if (amount < 0.001f) return;
    Rect area = GetDrawingRect(preserveAspect);
    Vector4 uv = sprite ? sprite->GetOuterUV() : FullUV;
    const Color32 tint(color);
    if (fillMethod == FillMethod::Horizontal || fillMethod == FillMethod::Vertical) {
        const int axis = fillMethod == FillMethod::Horizontal ? 0 : 1;
        Vector2 min = area.Min();
        Vector2 max = area.Max();
        Vector2 uvMin{uv.x, uv.y};
        Vector2 uvMax{uv.z, uv.w};
        // Position and UV are cut by the same fraction, which uncovers the sprite instead of
        // squeezing it. At amount 0.25 a rect 200 wide draws a strip of 50 with a quarter of the U
        // range.
        const float size = (max[axis] - min[axis]) * amount;
        const float uvSize = (uvMax[axis] - uvMin[axis]) * amount;
        if (fillOrigin == 1) {  // from the right or the top
            min[axis] = max[axis] - size;
            uvMin[axis] = uvMax[axis] - uvSize;
        } else {
            max[axis] = min[axis] + size;
            uvMax[axis] = uvMin[axis] + uvSize;
        }
        AddQuad(mesh, min, max, tint, uvMin, uvMax);
        return;
    }
    // A full pie is the whole rect, so one quad replaces the fan; below this point the sweep is
    // always short of its full span.
    if (amount >= 1.0f) {
        AddQuad(mesh, area.Min(), area.Max(), tint, {uv.x, uv.y}, {uv.z, uv.w});
        return;
    }
    const RadialSetup setup = SetUpRadial(fillMethod, fillOrigin, fillClockwise, amount);
    const std::vector<Vector2> polygon = RadialPolygon(setup);
    const int start = mesh.GetCurrentVertCount();
    for (Vector2 point : polygon) {
        // Dividing by the box size gives 0 to 1 on both axes. The same pair places the vertex in
        // the rect and in the UV range, so the picture stays put while the pie grows over it.
        const Vector2 normalized{point.x / setup.box.x, point.y / setup.box.y};
        mesh.AddVert({area.x + normalized.x * area.width, area.y + normalized.y * area.height, 0.0f}, tint,
                     {uv.x + normalized.x * (uv.z - uv.x), uv.y + normalized.y * (uv.w - uv.y)});
    }
    // The centre sees the entire outline even when the sweep passes 180 degrees and the pie is no
    // longer convex, so a fan from it covers the shape. Five points give three triangles.
    for (int i = 1; i + 1 < int(polygon.size()); ++i)
        mesh.AddTriangle(start, start + i, start + i + 1);
}

// Needs an active sprite; IsRaycastLocationValid checks for one before calling.
std::optional<Vector2> Image::LocalPointToUV(Vector2 local) const
{
    const std::shared_ptr<Sprite>& sprite = GetActiveSprite();
    const Rect area = GetDrawingRect(preserveAspect && (type == Type::Simple || type == Type::Filled));
    if (area.width <= 0.0f || area.height <= 0.0f) return std::nullopt;
    const Vector4 outer = sprite->GetOuterUV();
    if ((type == Type::Sliced || type == Type::Tiled) && sprite->HasBorder()) {
        // Through the nine slices: border bands keep their pixel size, the centre stretches (or repeats).
        const Vector4 border = GetAdjustedBorder(area);
        const Vector4 inner = sprite->GetInnerUV();
        const float pixelsPerUnit = Mathf::Max(GetPixelsPerUnit() * pixelsPerUnitMultiplier, 1e-4f);
        const Vector4 spriteBorder = sprite->GetBorder();
        const bool tiled = type == Type::Tiled;
        const Vector2 tile{(sprite->GetRect().width - spriteBorder.x - spriteBorder.z) / pixelsPerUnit,
                           (sprite->GetRect().height - spriteBorder.y - spriteBorder.w) / pixelsPerUnit};
        // Along one axis: border bands keep their size, the centre stretches or, tiled, repeats every tile.
        auto axis = [&](float p, float min, float max, float borderMin, float borderMax, float outerMin, float innerMin,
                        float innerMax, float outerMax, float tileLength) {
            // The test on the border avoids dividing by zero. With a border of 10 starting at 0, a
            // point at 5 lands halfway between the outer and inner UV.
            if (p < min + borderMin) return Mathf::Lerp(outerMin, innerMin, borderMin > 0 ? (p - min) / borderMin : 0);
            if (p > max - borderMax)
                return Mathf::Lerp(innerMax, outerMax, borderMax > 0 ? (p - (max - borderMax)) / borderMax : 1);
            const float offset = p - (min + borderMin);
            const float span = max - borderMax - (min + borderMin);
            // With borders of 10 on a length of 100, a point at 60 is 50 into the centre.
            // Stretched, that is 50 / 80 = 0.625 of the inner UV range; with tiles of 40 it is
            // 1.25 tiles, which wraps to 0.25.
            const float t = tileLength > 0 ? Mathf::Repeat(offset / tileLength, 1.0f) : (span > 0 ? offset / span : 0);
            return Mathf::Lerp(innerMin, innerMax, t);
        };
        return Vector2{axis(local.x, area.XMin(), area.XMax(), border.x, border.z, outer.x, inner.x, inner.z, outer.z,
                            tiled ? tile.x : 0.0f),
                       axis(local.y, area.YMin(), area.YMax(), border.y, border.w, outer.y, inner.y, inner.w, outer.w,
                            tiled ? tile.y : 0.0f)};
    }
    const float tx = (local.x - area.x) / area.width;
    const float ty = (local.y - area.y) / area.height;
    if (tx < 0.0f || tx > 1.0f || ty < 0.0f || ty > 1.0f) return std::nullopt;
    return Vector2{Mathf::Lerp(outer.x, outer.z, tx), Mathf::Lerp(outer.y, outer.w, ty)};
}

bool Image::IsRaycastLocationValid(Vector2 screenPoint, const CameraView* camera) const
{
    const std::shared_ptr<Sprite>& sprite = GetActiveSprite();
    // The cheap answers come first: a threshold of zero accepts without touching the texture, and
    // one above 1 can never be met, as alpha ends at 1.
    if (alphaHitTestMinimumThreshold <= 0.0f) return true;
    if (alphaHitTestMinimumThreshold > 1.0f) return false;
    // With no pixels to look at, the whole rect counts as a hit.
    if (!sprite || !sprite->GetTexture()) return true;
    const RectTransform* rect = GetRectTransform();
    if (!rect) return true;
    const std::optional<Vector2> local =
        RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, screenPoint, camera);
    if (!local) return false;
    const std::optional<Vector2> uv = LocalPointToUV(*local);
    if (!uv) return false;
    return sprite->GetTexture()->GetPixelBilinear(uv->x, uv->y).a >= alphaHitTestMinimumThreshold;
}

}  // namespace engine
