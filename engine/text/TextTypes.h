#pragma once
#include <cstdint>

namespace engine::text {

/// Byte colour, the format of text vertex colours.
struct Color32
{
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;
    std::uint8_t a = 255;

    friend bool operator==(const Color32&, const Color32&) = default;
};

/// A rectangle in the text's local space, y up: (x, y) is the lower-left corner, as a rect transform reports it.
struct TextRect
{
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
};

enum class FontStyle
{
    Normal,
    Bold,
    Italic,
    BoldAndItalic
};

enum class TextAnchor
{
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

enum class HorizontalWrapMode
{
    Wrap,
    Overflow
};

enum class VerticalWrapMode
{
    Truncate,
    Overflow
};

}  // namespace engine::text
