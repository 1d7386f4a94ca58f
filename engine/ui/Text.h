#pragma once
#include "engine/core/ObjectPool.h"
#include "engine/text/TextLayout.h"
#include "engine/text/TextTypes.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ILayoutElement.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

namespace text {
class Font;
}

/// A UI text: shaped with the font and its fallback chain (so Arabic joins and runs right to left, and Chinese,
/// Japanese and Korean come from the fallback families), wrapped, aligned and cut to its rect. With
/// supportRichText, <color=#RRGGBB>, <b>, <i> and <size=N> tags (any case) style parts of it.
class Text : public Graphic, public ILayoutElement
{
public:
    using FontStyle = text::FontStyle;
    using TextAnchor = text::TextAnchor;
    using HorizontalWrapMode = text::HorizontalWrapMode;
    using VerticalWrapMode = text::VerticalWrapMode;

    std::string text;
    /// None: the built-in "Arial.ttf".
    const text::Font* font = nullptr;
    int fontSize = 14;
    FontStyle fontStyle = FontStyle::Normal;
    float lineSpacing = 1.0f;
    bool supportRichText = true;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;

    Text() = default;
    /// The text and its settings; a copy shapes and lays out on its own.
    Text(const Text& other);

    /// Best fit from the current font size down to `smallestScale` of it, so a text too long for the rect (a longer
    /// translation, a bigger number) is drawn smaller rather than cut or broken inside a word. A text already set up
    /// for best fit keeps its own range.
    void ShrinkToFit(float smallestScale = 0.6f);

    /// The font texts use by default, "Arial.ttf" (a metric-compatible free family).
    static const text::Font& GetBuiltinFont();
    /// A font by name or file name; an unknown name logs an error and gives the default font.
    static const text::Font& GetFont(std::string_view name);

    /// The layout of the last build: glyph quads, lines, the size best fit chose.
    const text::TextMesh& GetTextMesh();
    UITexture GetMainTexture() const override;

    float GetMinWidth() const override { return 0.0f; }
    float GetPreferredWidth() const override;
    float GetFlexibleWidth() const override { return -1.0f; }
    float GetMinHeight() const override { return 0.0f; }
    float GetPreferredHeight() const override;
    float GetFlexibleHeight() const override { return -1.0f; }

protected:
    bool IsMeshStale() const override;
    void RememberBuiltState() override;
    void BuildMeshes(std::vector<GraphicMesh>& parts) override;

private:
    struct Settings
    {
        std::string text;
        const text::Font* font = nullptr;
        int fontSize = 0;
        FontStyle fontStyle = FontStyle::Normal;
        float lineSpacing = 1.0f;
        bool supportRichText = true;
        TextAnchor alignment = TextAnchor::UpperLeft;
        HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
        VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
        bool resizeTextForBestFit = false;
        int resizeTextMinSize = 0;
        int resizeTextMaxSize = 0;
        float pixelsPerUnit = 1.0f;

        friend bool operator==(const Settings&, const Settings&) = default;
    };
    Settings CurrentSettings() const;
    text::TextSettings LayoutSettings(const Settings& settings, Rect area) const;

    // What the last build and measures used and made, kept from the first of them on. A copy starts without it
    // (it shapes and lays out on its own), so copies of rows do not write out caches they are about to rebuild.
    struct Cache
    {
        // Each text keeps its own shaping, so a new rect or colour lays out again without shaping again.
        std::unique_ptr<text::TextLayout> layout;
        Settings built;
        std::uint64_t builtGeneration = ~std::uint64_t(0);
        text::TextMesh textMesh;
        // Preferred sizes are asked for several times per layout pass; shaping once per change is enough.
        Settings measured;
        float measuredWidthLimit = -1.0f;
        float preferredWidth = -1.0f;
        float preferredHeight = -1.0f;

        static void* operator new(std::size_t size) { return ObjectPool::Allocate(size); }
        static void operator delete(void* block, std::size_t size) noexcept { ObjectPool::Release(block, size); }
    };
    Cache& GetCache() const;
    text::TextLayout& Layout() const;

    mutable std::unique_ptr<Cache> cache;
};

}  // namespace engine
