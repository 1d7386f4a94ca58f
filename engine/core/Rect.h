#pragma once
#include "engine/core/Vector2.h"

namespace engine {

/// An axis-aligned 2D rectangle from (x, y) with a width and height; screen rectangles have y up from the bottom.
struct Rect
{
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float width, float height) : x(x), y(y), width(width), height(height) {}
    constexpr Rect(Vector2 position, Vector2 size) : x(position.x), y(position.y), width(size.x), height(size.y) {}
    static constexpr Rect MinMaxRect(float xMin, float yMin, float xMax, float yMax)
    {
        return {xMin, yMin, xMax - xMin, yMax - yMin};
    }

    constexpr float XMin() const { return x; }
    constexpr float YMin() const { return y; }
    constexpr float XMax() const { return x + width; }
    constexpr float YMax() const { return y + height; }
    constexpr Vector2 Position() const { return {x, y}; }
    constexpr Vector2 Size() const { return {width, height}; }
    constexpr Vector2 Center() const { return {x + width / 2.0f, y + height / 2.0f}; }
    constexpr Vector2 Min() const { return {XMin(), YMin()}; }
    constexpr Vector2 Max() const { return {XMax(), YMax()}; }

    /// Moves one edge and keeps the opposite one in place.
    void SetXMin(float value)
    {
        const float oldMax = x + width;
        x = value;
        width = oldMax - x;
    }
    void SetYMin(float value)
    {
        const float oldMax = y + height;
        y = value;
        height = oldMax - y;
    }
    void SetXMax(float value) { width = value - x; }
    void SetYMax(float value) { height = value - y; }
    void SetCenter(Vector2 center)
    {
        x = center.x - width / 2.0f;
        y = center.y - height / 2.0f;
    }

    /// Half-open: the min edges are inside, the max edges are not. A negative size only counts with allowInverse.
    constexpr bool Contains(Vector2 point, bool allowInverse = false) const
    {
        if (allowInverse) {
            const bool insideX =
                width < 0.0f ? point.x <= x && point.x > x + width : point.x >= x && point.x < x + width;
            const bool insideY =
                height < 0.0f ? point.y <= y && point.y > y + height : point.y >= y && point.y < y + height;
            return insideX && insideY;
        }
        return point.x >= x && point.x < x + width && point.y >= y && point.y < y + height;
    }
    /// True when the interiors overlap (touching edges do not). Both rectangles need a positive size.
    constexpr bool Overlaps(Rect other) const
    {
        return other.XMax() > XMin() && other.XMin() < XMax() && other.YMax() > YMin() && other.YMin() < YMax();
    }
};

constexpr bool operator==(Rect a, Rect b)
{
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}
constexpr bool operator!=(Rect a, Rect b) { return !(a == b); }

}  // namespace engine
