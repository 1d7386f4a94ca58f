/*
 * Finds the face that draws a character by walking a font's family chain in order, and works out
 * which styles must be imitated because the chosen face lacks them.
 */
#include "engine/text/Font.h"

#include "engine/text/FontFace.h"

namespace engine::text {
namespace {

FaceChoice MakeChoice(FontFace* face, bool bold, bool italic)
{
    return {face, bold && !face->IsBold(), italic && !face->IsItalic()};
}

}  // namespace

FontFace* FontFamilyFaces::Pick(bool wantBold, bool wantItalic) const
{
    // Bold goes before italic: with both wanted but no bold italic cut, the bold cut is taken and
    // MakeChoice marks italic alone as synthetic.
    if (wantBold && wantItalic && boldItalic) return boldItalic;
    if (wantBold && bold) return bold;
    if (wantItalic && italic) return italic;
    return regular;
}

Font::Font(std::string name, std::vector<FontFamilyFaces> chain) : name(std::move(name)), chain(std::move(chain)) {}

FontFace* Font::GetPrimaryFace() const
{
    for (const FontFamilyFaces& family : chain)
        if (family.regular) return family.regular;
    return nullptr;
}

FaceChoice Font::Choose(char32_t character, bool bold, bool italic) const
{
    for (const FontFamilyFaces& family : chain) {
        FontFace* face = family.Pick(bold, italic);
        if (face && face->HasGlyph(character)) return MakeChoice(face, bold, italic);
    }
    FontFace* primary = GetPrimaryFace();
    if (!primary) return {};
    return MakeChoice(primary, bold, italic);
}

}  // namespace engine::text
