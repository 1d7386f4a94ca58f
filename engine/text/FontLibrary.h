#pragma once
#include "engine/text/Font.h"
#include "engine/text/FontFace.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct _FcConfig;

namespace engine::text {

/// A family to look for: by name through fontconfig, then at the files where Debian's packages put it.
struct FontFamilySource
{
    std::string family;
    std::vector<std::filesystem::path> knownFiles;
};

/// Loads font faces and hands out fonts by name. Every font ends with the same fallback chain, so a character
/// that the font's own family lacks (Arabic, Chinese, Japanese, Korean) comes from the next family that has it.
/// Faces and fonts live as long as the library; a GlyphAtlas that holds its glyphs must not outlive it.
class FontLibrary
{
public:
    /// The name UI texts use for the runtime's built-in font; drawn with a metric-compatible free family.
    static constexpr std::string_view BuiltinFontName = "Arial.ttf";

    /// Liberation Sans (Latin, Cyrillic, Greek; Arial's metrics), DejaVu Sans (Arabic and more), WenQuanYi Micro
    /// Hei (Chinese, Japanese kana, Korean Hangul).
    static std::vector<FontFamilySource> DefaultFallbackChain();

    FontLibrary();
    explicit FontLibrary(std::vector<FontFamilySource> fallbackChain);
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    /// The fallback chain alone. Its chain is empty when no font file was found at all (an error line says so).
    const Font& GetDefaultFont() const { return *defaultFont; }
    /// A font by name, in any case, with or without a font-file extension: a file loaded with LoadFontFile, a name
    /// mapped with MapFontName, the built-in "Arial.ttf", or an installed family. An unknown name logs one error
    /// line and gives the default font.
    const Font& GetFont(std::string_view name);
    /// Registers a font file under a name (replacing an earlier one); gives the default font if it does not load.
    const Font& LoadFontFile(std::string_view name, const std::filesystem::path& file, int faceIndex = 0);
    /// Lets a font name the game uses stand for an installed family.
    void MapFontName(std::string_view name, std::string_view family);

    /// A face from a file, loaded once however often it is asked for. Null, with an error line, when it fails.
    FontFace* LoadFace(const std::filesystem::path& file, int faceIndex = 0);

private:
    struct FreeTypeLibrary
    {
        FreeTypeLibrary();
        ~FreeTypeLibrary();
        FT_LibraryRec_* handle = nullptr;
    };

    void BuildDefaultFont();
    FontFamilyFaces LoadFamily(std::string_view family, std::span<const std::filesystem::path> knownFiles);
    FontFace* FindInstalledFace(std::string_view family, bool bold, bool italic);
    const Font& AddFont(std::string name, FontFamilyFaces primary);

    FreeTypeLibrary freeType;  // first member: destroyed after every face
    _FcConfig* fontconfig = nullptr;
    std::vector<FontFamilySource> fallbackSources;
    std::vector<std::unique_ptr<FontFace>> faces;
    std::map<std::string, FontFace*> facesByFile;
    std::vector<FontFamilyFaces> fallbackChain;
    std::vector<std::unique_ptr<Font>> fonts;
    std::map<std::string, const Font*> fontsByName;
    std::map<std::string, std::string> familyAliases;
    const Font* defaultFont = nullptr;
};

}  // namespace engine::text
