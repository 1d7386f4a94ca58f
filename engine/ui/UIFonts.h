#pragma once

namespace engine {

namespace text {
class FontLibrary;
class GlyphAtlas;
class TextLayout;
}  // namespace text

/// The fonts, glyph atlas and text layout every UI text shares. They belong to the process, not to an engine:
/// fonts are loaded once, and glyph quads stay valid across scenes and test cases.
class UIFonts
{
public:
    static text::FontLibrary& Library();
    static text::GlyphAtlas& Atlas();
    static text::TextLayout& Layout();
};

}  // namespace engine
