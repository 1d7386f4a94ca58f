/*
 * Finds font files by family name and turns them into fonts that share one fallback chain. A name
 * is reduced to a key, looked up among the fonts already resolved, passed through the aliases and
 * then searched for as a family, first with fontconfig and then at the known paths. LoadFace opens
 * each file and caches the result, so families reaching the same file share one face pointer. The
 * constructor must build the default font before anything else is asked for, since failed lookups
 * return it.
 */
#include "engine/text/FontLibrary.h"

#include "engine/core/Log.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <system_error>

namespace engine::text {
namespace {

std::string Lowercase(std::string_view text)
{
    std::string out(text);
    // Changes ASCII letters only and ignores the locale, so the bytes of UTF-8 names pass through
    // untouched.
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c); });
    return out;
}

// "Arial.ttf", "arial" and "ARIAL.TTF" name the same font.
std::string NameKey(std::string_view name)
{
    std::string key = Lowercase(name);
    // The size test keeps a name that is nothing but an extension from becoming an empty key,
    // which GetFont would answer with the default font.
    for (std::string_view extension : {".ttf", ".otf", ".ttc"})
        if (key.size() > extension.size() && key.ends_with(extension)) key.resize(key.size() - extension.size());
    return key;
}

bool HasFamily(FcPattern* pattern, std::string_view family)
{
    const std::string wanted = Lowercase(family);
    FcChar8* value = nullptr;
    // A font can carry several family names, for instance one per language, so the values are read
    // until fontconfig has no more.
    for (int n = 0; FcPatternGetString(pattern, FC_FAMILY, n, &value) == FcResultMatch; ++n)
        if (Lowercase(reinterpret_cast<const char*>(value)) == wanted) return true;
    return false;
}

bool HasStyle(FcPattern* pattern, bool bold, bool italic)
{
    // A pattern without a weight or slant leaves these defaults in place and so counts as regular
    // and upright.
    int weight = FC_WEIGHT_REGULAR;
    int slant = FC_SLANT_ROMAN;
    FcPatternGetInteger(pattern, FC_WEIGHT, 0, &weight);
    FcPatternGetInteger(pattern, FC_SLANT, 0, &slant);
    // Demibold and heavier count as bold, and both italic and oblique count as italic. The match
    // must be exact: a bold face is refused when regular is wanted.
    return (weight >= FC_WEIGHT_DEMIBOLD) == bold && (slant != FC_SLANT_ROMAN) == italic;
}

}  // namespace

FontLibrary::FreeTypeLibrary::FreeTypeLibrary()
{
    if (FT_Init_FreeType(&handle) != 0) {
        handle = nullptr;
        Log::Error("FreeType does not start; no text can be drawn.");
    }
}

FontLibrary::FreeTypeLibrary::~FreeTypeLibrary()
{
    if (handle) FT_Done_FreeType(handle);
}

std::vector<FontFamilySource> FontLibrary::DefaultFallbackChain()
{
    return {
        {"Liberation Sans",
         {"/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf",
          "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf"}},
        {"DejaVu Sans", {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"}},
        {"WenQuanYi Micro Hei", {"/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"}},
    };
}

FontLibrary::FontLibrary() : FontLibrary(DefaultFallbackChain()) {}

FontLibrary::FontLibrary(std::vector<FontFamilySource> chain) : fallbackSources(std::move(chain))
{
    fontconfig = FcInitLoadConfigAndFonts();
    if (!fontconfig) Log::Error("fontconfig does not start; fonts are looked for at their usual Debian paths only.");
    // Stored under its NameKey, as GetFont searches the aliases by key. The alias leads to a
    // family name, which GetFont then looks up in the fallback sources for its known files.
    familyAliases[NameKey(BuiltinFontName)] = "Liberation Sans";
    // Comes last because the family search needs the fontconfig handle and the fallback sources.
    BuildDefaultFont();
}

FontLibrary::~FontLibrary()
{
    // Fonts point into the faces, so they go first. The faces must be gone before FreeType shuts
    // down, which happens after this body when the freeType member is destroyed.
    fonts.clear();
    faces.clear();
    if (fontconfig) FcConfigDestroy(fontconfig);
}

void FontLibrary::BuildDefaultFont()
{
    for (const FontFamilySource& source : fallbackSources) {
        FontFamilyFaces family = LoadFamily(source.family, source.knownFiles);
        if (family.regular) fallbackChain.push_back(family);
    }
    if (fallbackChain.empty()) {
        std::string families;
        for (const FontFamilySource& source : fallbackSources)
            families += (families.empty() ? "" : ", ") + source.family;
        Log::Error("No font file found (looked for " + families +
                   " through fontconfig and at their Debian paths); texts are laid out empty. Install "
                   "fonts-liberation2, fonts-dejavu-core and fonts-wqy-microhei.");
    }
    // Created even with an empty chain, so defaultFont is never null once the constructor is done.
    fonts.push_back(std::make_unique<Font>("Default", fallbackChain));
    defaultFont = fonts.back().get();
}

const Font& FontLibrary::GetFont(std::string_view name)
{
    const std::string key = NameKey(name);
    if (key.empty()) return *defaultFont;
    // Fonts registered by LoadFontFile are found here, before aliases and installed families, so a
    // registered file wins over an installed family of the same name.
    if (const auto known = fontsByName.find(key); known != fontsByName.end()) return *known->second;

    const auto alias = familyAliases.find(key);
    // One alias step only: the family an alias gives is not looked up as an alias again.
    const std::string family = alias != familyAliases.end() ? alias->second : std::string(key);
    std::span<const std::filesystem::path> knownFiles;
    for (const FontFamilySource& source : fallbackSources)
        if (Lowercase(source.family) == Lowercase(family)) knownFiles = source.knownFiles;

    FontFamilyFaces faces = LoadFamily(family, knownFiles);
    if (!faces.regular) {
        const FontFace* primary = defaultFont->GetPrimaryFace();
        Log::Error("Font '" + std::string(name) + "' is not installed; its texts use the default font" +
                   (primary ? " (" + primary->GetFamilyName() + ")." : "."));
        // Remembering the failure keeps the search and the error line to one per key, until
        // MapFontName or LoadFontFile changes the entry.
        fontsByName[key] = defaultFont;
        return *defaultFont;
    }
    const Font& font = AddFont(std::string(name), faces);
    fontsByName[key] = &font;
    return font;
}

const Font& FontLibrary::LoadFontFile(std::string_view name, const std::filesystem::path& file, int faceIndex)
{
    const std::string key = NameKey(name);
    FontFace* face = LoadFace(file, faceIndex);
    if (!face) {
        fontsByName[key] = defaultFont;
        return *defaultFont;
    }
    // Only the regular cut is set, so bold and italic text in this font is drawn with synthetic
    // style.
    const Font& font = AddFont(std::string(name), FontFamilyFaces{face});
    fontsByName[key] = &font;
    return font;
}

void FontLibrary::MapFontName(std::string_view name, std::string_view family)
{
    const std::string key = NameKey(name);
    familyAliases[key] = std::string(family);
    fontsByName.erase(key);  // resolved again at the next GetFont; fonts already handed out stay valid
}

FontFace* FontLibrary::LoadFace(const std::filesystem::path& file, int faceIndex)
{
    if (!freeType.handle) return nullptr;
    std::error_code error;
    // Different spellings of a path, such as through a symbolic link, should share one cache
    // entry. If the path cannot be resolved, it is used as given.
    std::filesystem::path canonical = std::filesystem::weakly_canonical(file, error);
    if (error) canonical = file;
    // The face index is part of the key because one collection file holds several faces.
    const std::string key = canonical.string() + "#" + std::to_string(faceIndex);
    if (const auto loaded = facesByFile.find(key); loaded != facesByFile.end()) return loaded->second;

    std::unique_ptr<FontFace> face = FontFace::Load(freeType.handle, canonical, faceIndex);
    FontFace* result = face.get();
    if (face) faces.push_back(std::move(face));
    facesByFile[key] = result;  // a file that failed is not tried (and logged) again
    return result;
}

FontFamilyFaces FontLibrary::LoadFamily(std::string_view family, std::span<const std::filesystem::path> knownFiles)
{
    FontFamilyFaces faces;
    // The regular cut decides whether the family counts as found; without it the other cuts are
    // not even searched for.
    faces.regular = FindInstalledFace(family, false, false);
    for (const std::filesystem::path& file : knownFiles) {
        if (faces.regular) break;
        std::error_code error;
        if (std::filesystem::exists(file, error)) faces.regular = LoadFace(file);
    }
    if (!faces.regular) return faces;
    // The other cuts come from fontconfig alone. A family found only at its known path therefore
    // keeps them null, and Font::Choose asks for synthetic style instead.
    faces.bold = FindInstalledFace(family, true, false);
    faces.italic = FindInstalledFace(family, false, true);
    faces.boldItalic = FindInstalledFace(family, true, true);
    return faces;
}

FontFace* FontLibrary::FindInstalledFace(std::string_view family, bool bold, bool italic)
{
    if (!fontconfig) return nullptr;
    FcPattern* pattern = FcPatternCreate();
    const std::string familyName(family);
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(familyName.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    // Both substitutions must run before FcFontMatch: the first applies the configuration's rules,
    // the second fills in the properties left unset.
    FcConfigSubstitute(fontconfig, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(fontconfig, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match) return nullptr;

    // fontconfig always answers with something; only the family asked for, in the style asked for, counts.
    FontFace* face = nullptr;
    FcChar8* file = nullptr;
    int index = 0;
    if (HasFamily(match, family) && HasStyle(match, bold, italic) &&
        FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
        FcPatternGetInteger(match, FC_INDEX, 0, &index);
        // The file string belongs to the match, so the face is loaded before the pattern is
        // destroyed below.
        face = LoadFace(reinterpret_cast<const char*>(file), index);
    }
    FcPatternDestroy(match);
    return face;
}

const Font& FontLibrary::AddFont(std::string name, FontFamilyFaces primary)
{
    std::vector<FontFamilyFaces> chain{primary};
    // Skips the fallback family that is already the primary, so its faces are not tried twice.
    // Comparing pointers is enough because LoadFace returns the same face for the same file.
    for (const FontFamilyFaces& fallback : fallbackChain)
        if (fallback.regular != primary.regular) chain.push_back(fallback);
    // Each font sits in its own allocation, so references handed out earlier survive when the
    // vector grows.
    fonts.push_back(std::make_unique<Font>(std::move(name), std::move(chain)));
    return *fonts.back();
}

}  // namespace engine::text
