#pragma once
#include "engine/core/Color.h"

#include <algorithm>
#include <cmath>

namespace testing_support {

// WCAG contrast of two opaque colours given in sRGB: 1 for equal colours, 21 for black on white.
inline double Contrast(engine::Color a, engine::Color b)
{
    const auto luminance = [](engine::Color c) {
        const auto linear = [](float v) { return v <= 0.03928f ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
    };
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// `top` with its alpha over an opaque `under`.
inline engine::Color Over(engine::Color top, engine::Color under)
{
    const float a = top.a;
    return {top.r * a + under.r * (1.0f - a), top.g * a + under.g * (1.0f - a), top.b * a + under.b * (1.0f - a), 1.0f};
}

}  // namespace testing_support
