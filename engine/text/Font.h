#pragma once
#include <span>
#include <string>
#include <vector>

namespace engine::text {

class FontFace;

/// The cuts of one family that were found; any may be missing, then the regular cut is drawn with synthetic style.
struct FontFamilyFaces
{
    FontFace* regular = nullptr;
    FontFace* bold = nullptr;
    FontFace* italic = nullptr;
    FontFace* boldItalic = nullptr;

    /// The closest cut to the style asked for, null when the family has no face at all.
    FontFace* Pick(bool wantBold, bool wantItalic) const;
};

/// The face chosen for a character, and what must be faked because that face lacks the style.
struct FaceChoice
{
    FontFace* face = nullptr;
    bool syntheticBold = false;
    bool syntheticItalic = false;
};

/// A font as texts name it: a primary family followed by the fallback chain, tried in order for each character.
/// Fonts belong to the FontLibrary and live as long as it does.
class Font
{
public:
    Font(std::string name, std::vector<FontFamilyFaces> chain);

    const std::string& GetName() const { return name; }
    std::span<const FontFamilyFaces> GetChain() const { return chain; }
    /// The face whose metrics set the line height; null when no font file was found at all.
    FontFace* GetPrimaryFace() const;

    /// The first face of the chain that has the character; the primary face (which draws its missing-glyph box)
    /// when none has it.
    FaceChoice Choose(char32_t character, bool bold, bool italic) const;

private:
    std::string name;
    std::vector<FontFamilyFaces> chain;
};

}  // namespace engine::text
