#pragma once
#include "engine/core/Color.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/Texture.h"
#include "tests/game/menus/ScreenBox.h"
#include "tests/support/Contrast.h"

namespace menus_test {

// The rectangle a centred text's glyphs take within its own rectangle.
inline Box InkBox(const engine::Text& text)
{
    const Box box = ScreenBox(*text.GetTransform());
    const float cx = (box.left + box.right) / 2.0f, cy = (box.bottom + box.top) / 2.0f;
    const float scale = (box.right - box.left) / text.GetRectTransform()->GetRect().width;
    const float halfW = text.GetPreferredWidth() * scale / 2.0f, halfH = text.GetPreferredHeight() * scale / 2.0f;
    return {box.name, cx - halfW, cy - halfH, cx + halfW, cy + halfH};
}

// What is seen under the middle of a text's glyphs: the shown images of `root` and its children that cover that
// point, drawn in order over `under`, each its colour times its picture's texel there, times `alpha` (a canvas
// group's).
inline engine::Color FaceUnder(const engine::Text& text, const engine::SceneObject& root, engine::Color under,
                               float alpha = 1.0f)
{
    const Box ink = InkBox(text);
    const float x = (ink.left + ink.right) / 2.0f, y = (ink.bottom + ink.top) / 2.0f;
    engine::Color face = under;
    for (const engine::Image* image : root.GetComponentsInChildren<engine::Image>()) {
        const Box box = ScreenBox(*image->GetTransform());
        if (x < box.left || x > box.right || y < box.bottom || y > box.top) continue;
        engine::Color tint = image->color;
        if (const auto& sprite = image->sprite) {
            const engine::Vector4 uv = sprite->GetOuterUV();
            const float u = uv.x + (uv.z - uv.x) * (x - box.left) / (box.right - box.left);
            const float v = uv.y + (uv.w - uv.y) * (y - box.bottom) / (box.top - box.bottom);
            const engine::Color texel = sprite->GetTexture()->GetPixelBilinear(u, v);
            tint = {tint.r * texel.r, tint.g * texel.g, tint.b * texel.b, tint.a * texel.a};
        }
        tint.a *= alpha;
        face = testing_support::Over(tint, face);
    }
    return face;
}

// The WCAG contrast of a text with what is seen under it.
inline double TextContrast(const engine::Text& text, const engine::SceneObject& root, engine::Color under,
                           float alpha = 1.0f)
{
    const engine::Color face = FaceUnder(text, root, under, alpha);
    engine::Color ink = text.color;
    ink.a *= alpha;
    return testing_support::Contrast(testing_support::Over(ink, face), face);
}

}  // namespace menus_test
