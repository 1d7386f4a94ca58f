/*
 * Lays out a string with the shared font library and glyph atlas and turns the glyph quads into
 * one mesh part per atlas page. CurrentSettings gathers the layout inputs into a snapshot;
 * comparing snapshots decides both when the mesh is stale and when the cached preferred sizes must
 * be measured again. The cache and its layout object are created on first use, also from const
 * methods. The atlas generation is tracked as well, since glyph quads refer to places in the
 * atlas.
 */
#include "engine/ui/Text.h"

#include "engine/core/Mathf.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFonts.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
text::Color32 ToTextColor(Color color)
{
    const Color32 bytes(color);
    return {bytes.r, bytes.g, bytes.b, bytes.a};
}
}  // namespace

// The cache is left out, so a copy starts without one and counts as stale until it builds its own
// mesh.
Text::Text(const Text& other)
    : Graphic(other), text(other.text), font(other.font), fontSize(other.fontSize), fontStyle(other.fontStyle),
      lineSpacing(other.lineSpacing), supportRichText(other.supportRichText), alignment(other.alignment),
      horizontalOverflow(other.horizontalOverflow), verticalOverflow(other.verticalOverflow),
      resizeTextForBestFit(other.resizeTextForBestFit), resizeTextMinSize(other.resizeTextMinSize),
      resizeTextMaxSize(other.resizeTextMaxSize)
{}

const text::Font& Text::GetBuiltinFont() { return UIFonts::Library().GetFont(text::FontLibrary::BuiltinFontName); }

const text::Font& Text::GetFont(std::string_view name) { return UIFonts::Library().GetFont(name); }

Text::Settings Text::CurrentSettings() const
{
    // Stays 1 for text that is not under a canvas.
    float pixelsPerUnit = 1.0f;
    if (const Canvas* canvas = GetCanvas())
        pixelsPerUnit = const_cast<Canvas*>(canvas)->GetRootCanvas()->GetScaleFactor();
    // The built-in font is filled in here, so an unset font and an explicit built-in one compare
    // as equal. The values are matched by position and must keep the order Settings expects.
    return {text,
            font ? font : &GetBuiltinFont(),
            fontSize,
            fontStyle,
            lineSpacing,
            supportRichText,
            alignment,
            horizontalOverflow,
            verticalOverflow,
            resizeTextForBestFit,
            resizeTextMinSize,
            resizeTextMaxSize,
            pixelsPerUnit};
}

text::TextSettings Text::LayoutSettings(const Settings& settings, Rect area) const
{
    text::TextSettings layout;
    layout.font = settings.font;
    layout.fontSize = std::max(settings.fontSize, 0);
    layout.fontStyle = settings.fontStyle;
    layout.lineSpacing = settings.lineSpacing;
    layout.richText = settings.supportRichText;
    layout.alignment = settings.alignment;
    layout.horizontalOverflow = settings.horizontalOverflow;
    layout.verticalOverflow = settings.verticalOverflow;
    layout.resizeTextForBestFit = settings.resizeTextForBestFit;
    layout.resizeTextMinSize = settings.resizeTextMinSize;
    layout.resizeTextMaxSize = settings.resizeTextMaxSize;
    // Taken from the component, not from the snapshot, so a colour change alone does not make two
    // Settings differ.
    layout.color = ToTextColor(color);
    layout.rect = {area.x, area.y, area.width, area.height};
    layout.pixelsPerUnit = settings.pixelsPerUnit;
    return layout;
}

Text::Cache& Text::GetCache() const
{
    if (!cache) cache = std::make_unique<Cache>();
    return *cache;
}

text::TextLayout& Text::Layout() const
{
    std::unique_ptr<text::TextLayout>& layout = GetCache().layout;
    if (!layout) layout = std::make_unique<text::TextLayout>(UIFonts::Library(), UIFonts::Atlas());
    return *layout;
}

void Text::ShrinkToFit(float smallestScale)
{
    // Text that already uses best fit keeps its own size range, and a second call does not shrink
    // it further.
    if (resizeTextForBestFit) return;
    resizeTextMaxSize = fontSize;
    // Rounded up so that the minimum does not fall below the requested scale: size 15 at 0.5 gives
    // 8. It is at least 1, even for a scale of zero.
    resizeTextMinSize = std::max(1, static_cast<int>(std::ceil(static_cast<float>(fontSize) * smallestScale)));
    resizeTextForBestFit = true;
}

const text::TextMesh& Text::GetTextMesh()
{
    // Called for its effect, not its result: the text mesh returned below is filled in by
    // BuildMeshes.
    GetMeshes();
    return GetCache().textMesh;
}

UITexture Text::GetMainTexture() const { return {UITexture::Kind::GlyphPage, nullptr, &UIFonts::Atlas(), 0}; }

bool Text::IsMeshStale() const
{
    // The null test must come first, because the later terms read the cache. A new atlas
    // generation makes the mesh stale even if no setting changed.
    return !cache || Graphic::IsMeshStale() || !(CurrentSettings() == cache->built) ||
           UIFonts::Atlas().GetGeneration() != cache->builtGeneration;
}

void Text::RememberBuiltState()
{
    Graphic::RememberBuiltState();
    // Only the settings are stored here; BuildMeshes records the generation itself.
    GetCache().built = CurrentSettings();
}

void Text::BuildMeshes(std::vector<GraphicMesh>& parts)
{
    const RectTransform* rect = GetRectTransform();
    const Settings settings = CurrentSettings();
    Cache& made = GetCache();
    text::TextMesh& textMesh = made.textMesh;
    // Without a rect or any text the mesh is empty, which leaves zero pages and no parts below.
    textMesh = rect && !settings.text.empty() ? Layout().Build(settings.text, LayoutSettings(settings, rect->GetRect()))
                                              : text::TextMesh{};
    // Read after Build, which works with this same atlas: if laying out the text moved the
    // generation on, an earlier reading would leave the new mesh stale at once.
    made.builtGeneration = UIFonts::Atlas().GetGeneration();

    int pageCount = 0;
    // The highest page decides the count, so quads on pages 0 and 2 give three parts, the middle
    // one without glyphs.
    for (const text::GlyphQuad& quad : textMesh.quads)
        pageCount = std::max(pageCount, quad.page + 1);
    parts.resize(std::size_t(pageCount));
    const ScratchHelper scratch;
    VertexHelper& helper = *scratch;
    for (int page = 0; page < pageCount; ++page) {
        // One helper serves all the pages, so the previous page's quads must go first.
        helper.Clear();
        for (const text::GlyphQuad& quad : textMesh.quads) {
            if (quad.page != page) continue;
            std::array<UIVertex, 4> corners;
            for (std::size_t i = 0; i < 4; ++i) {
                const text::TextVertex& vertex = quad.vertices[i];
                corners[i] = {{vertex.position.x, vertex.position.y, 0.0f},
                              {vertex.color.r, vertex.color.g, vertex.color.b, vertex.color.a},
                              {vertex.uv.x, vertex.uv.y}};
            }
            helper.AddUIVertexQuad(corners);
        }
        // Effects run on each page separately, so an effect such as a shadow copies just the
        // glyphs of that page.
        ApplyMeshEffects(helper);
        GraphicMesh& part = parts[std::size_t(page)];
        part.texture = {UITexture::Kind::GlyphPage, nullptr, &UIFonts::Atlas(), page};
        // Copied out, because the helper is cleared for the next page.
        part.vertices.assign(helper.GetVertices().begin(), helper.GetVertices().end());
        part.indices.assign(helper.GetIndices().begin(), helper.GetIndices().end());
    }
}

float Text::GetPreferredWidth() const
{
    const Settings settings = CurrentSettings();
    Cache& sizes = GetCache();
    // A negative width means not measured yet; it forces a measurement even if the settings happen
    // to match.
    if (!(settings == sizes.measured) || sizes.preferredWidth < 0.0f) {
        sizes.measured = settings;
        text::TextSettings layout = LayoutSettings(settings, {});
        // The preferred size is that of the text at its full font size, not at a size shrunk to
        // fit.
        layout.resizeTextForBestFit = false;
        sizes.preferredWidth = settings.text.empty() ? 0.0f : Layout().GetPreferredWidth(settings.text, layout);
        // The cached height belonged to the old settings, so GetPreferredHeight must measure
        // again.
        sizes.preferredHeight = -1.0f;
    }
    return sizes.preferredWidth;
}

float Text::GetPreferredHeight() const
{
    const RectTransform* rect = GetRectTransform();
    const float widthLimit = rect ? rect->GetRect().width : 0.0f;
    const Settings settings = CurrentSettings();
    Cache& sizes = GetCache();
    // Height also depends on the width available for wrapping, so a resized rect invalidates it
    // although the settings are equal.
    if (!(settings == sizes.measured) || sizes.preferredHeight < 0.0f || widthLimit != sizes.measuredWidthLimit) {
        // Brings the measured settings up to date. It must run before the height is stored, since
        // it may reset the height to -1.
        GetPreferredWidth();
        text::TextSettings layout = LayoutSettings(settings, {0.0f, 0.0f, widthLimit, 0.0f});
        layout.resizeTextForBestFit = false;
        sizes.preferredHeight = settings.text.empty() ? 0.0f : Layout().GetPreferredHeight(settings.text, layout);
        sizes.measuredWidthLimit = widthLimit;
    }
    return sizes.preferredHeight;
}

}  // namespace engine
