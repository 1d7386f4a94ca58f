/*
 * Turns styled text into glyphs measured in ems, with FriBidi resolving direction and HarfBuzz
 * shaping. Shape blanks out control characters, cuts the text at '\n' and takes each paragraph
 * through ResolveLevels, ChooseFaces and ShapeRuns in that order, because runs are cut by
 * comparing the levels, scripts and faces the first two leave behind. Results are indexed by
 * position in the whole text, while both libraries see one paragraph at a time, so paragraph.start
 * is added on the way out. The HarfBuzz buffer and the scratch vectors belong to the shaper and
 * are overwritten by each call, so two calls must not overlap.
 */
#include "engine/text/TextShaper.h"

#include "engine/text/Font.h"
#include "engine/text/FontFace.h"

#include <fribidi.h>
#include <hb.h>

#include <type_traits>

namespace engine::text {
namespace {

// The scratch vectors are declared with plain integer types, which keeps FriBidi out of the
// header; their data goes straight to FriBidi, so the types must match exactly.
static_assert(std::is_same_v<FriBidiChar, std::uint32_t> && std::is_same_v<FriBidiCharType, std::uint32_t> &&
              std::is_same_v<FriBidiBracketType, std::uint32_t> && std::is_same_v<FriBidiLevel, std::int8_t>);

// Tab and '\n' count as controls here, so a caller that wants to keep either must test for it
// first.
bool IsControl(char32_t c) { return c < 0x20 || c == 0x7F; }

bool IsNeutralScript(hb_script_t script)
{
    return script == HB_SCRIPT_COMMON || script == HB_SCRIPT_INHERITED || script == HB_SCRIPT_UNKNOWN;
}

// The synthetic flags count as well as the face, because ShapeRun reads syntheticBold from the
// first character and applies it to the whole run.
bool SameChoice(const ShapedChar& a, const ShapedChar& b)
{
    return a.face == b.face && a.syntheticBold == b.syntheticBold && a.syntheticItalic == b.syntheticItalic;
}

}  // namespace

TextShaper::TextShaper() : buffer(hb_buffer_create()) {}

TextShaper::~TextShaper() { hb_buffer_destroy(buffer); }

ShapedText TextShaper::Shape(const StyledText& text, const Font& font, FontStyle baseStyle)
{
    ShapedText out;
    const auto count = static_cast<std::uint32_t>(text.characters.size());
    out.chars.resize(count);
    out.levels.assign(count, 0);
    shapingText.assign(text.characters.begin(), text.characters.end());
    // One character replaces one character, so an index means the same in shapingText and
    // text.characters. Line breaks become spaces here too, which is why the loop below looks for
    // them in the original text.
    for (std::uint32_t& c : shapingText)
        if (IsControl(c)) c = ' ';

    std::uint32_t start = 0;
    // Runs one step past the last character to close the final paragraph. Empty text therefore
    // gives one empty paragraph, and "a\n" gives [0, 1) and [2, 2).
    for (std::uint32_t i = 0; i <= count; ++i) {
        if (i < count && text.characters[i] != '\n') continue;
        ShapedParagraph paragraph{start, i};
        ResolveLevels(paragraph, out);
        ChooseFaces(text, font, baseStyle, paragraph, out);
        ShapeRuns(paragraph, out);
        out.paragraphs.push_back(paragraph);
        start = i + 1;
    }
    return out;
}

void TextShaper::ResolveLevels(ShapedParagraph& paragraph, ShapedText& out)
{
    const std::uint32_t length = paragraph.end - paragraph.start;
    // An empty paragraph keeps base level 0.
    if (length == 0) return;
    const FriBidiChar* characters = shapingText.data() + paragraph.start;
    bidiTypes.resize(length);
    bracketTypes.resize(length);
    bidiLevels.resize(length);
    fribidi_get_bidi_types(characters, static_cast<FriBidiStrIndex>(length), bidiTypes.data());
    fribidi_get_bracket_types(characters, static_cast<FriBidiStrIndex>(length), bidiTypes.data(), bracketTypes.data());
    // A neutral request lets FriBidi take the direction from the text itself; the call below
    // writes the direction it settled on back into this variable.
    FriBidiParType direction = FRIBIDI_PAR_ON;
    if (fribidi_get_par_embedding_levels_ex(bidiTypes.data(), bracketTypes.data(), static_cast<FriBidiStrIndex>(length),
                                            &direction, bidiLevels.data()) == 0) {
        return;  // out of memory inside FriBidi: the paragraph stays left to right
    }
    paragraph.baseLevel = FRIBIDI_IS_RTL(direction) ? 1 : 0;
    // bidiLevels counts from the paragraph's start, out.levels from the start of the text.
    for (std::uint32_t i = 0; i < length; ++i)
        out.levels[paragraph.start + i] = static_cast<std::uint8_t>(bidiLevels[i]);
}

// Settles script and face in one pass, since both carry over from the character before. Only
// entries inside the paragraph are written.
void TextShaper::ChooseFaces(const StyledText& text, const Font& font, FontStyle baseStyle,
                             const ShapedParagraph& paragraph, ShapedText& out)
{
    const bool baseBold = baseStyle == FontStyle::Bold || baseStyle == FontStyle::BoldAndItalic;
    const bool baseItalic = baseStyle == FontStyle::Italic || baseStyle == FontStyle::BoldAndItalic;
    hb_unicode_funcs_t* unicode = hb_unicode_funcs_get_default();
    // Sized for the whole text so that it shares its indices; older values may remain outside the
    // current paragraph.
    scripts.resize(text.characters.size());

    hb_script_t lastScript = HB_SCRIPT_COMMON;
    // paragraph.end stands for "no character with a script of its own yet".
    std::uint32_t firstResolved = paragraph.end;
    bool previousBold = false;
    bool previousItalic = false;
    for (std::uint32_t i = paragraph.start; i < paragraph.end; ++i) {
        const char32_t c = text.characters[i];
        const hb_script_t ownScript = hb_unicode_script(unicode, c);
        const bool neutral = IsNeutralScript(ownScript);
        if (!neutral && firstResolved == paragraph.end) firstResolved = i;
        // A neutral character continues the script before it, so the space and digits in "abc 12"
        // read as Latin and do not cut the run.
        lastScript = neutral ? lastScript : ownScript;
        scripts[i] = lastScript;

        // Comes after the script is stored, so scripts has no gaps. The face stays null, which
        // also sends the next character to font.Choose, as it has no face to inherit. A tab goes
        // on to get a face and is later shaped as a space.
        if (IsControl(c) && c != '\t') continue;
        const TextStyle& style = text.styles[text.styleIndex[i]];
        const bool bold = style.bold || baseBold;
        const bool italic = style.italic || baseItalic;
        ShapedChar& shaped = out.chars[i];
        const ShapedChar* previous = i > paragraph.start ? &out.chars[i - 1] : nullptr;
        // Spaces, digits, punctuation and marks stay with the face before them when it has them, so a run of
        // Arabic or Chinese words is not cut at every space.
        if (neutral && previous && previous->face && previousBold == bold && previousItalic == italic &&
            previous->face->HasGlyph(c)) {
            shaped.face = previous->face;
            shaped.syntheticBold = previous->syntheticBold;
            shaped.syntheticItalic = previous->syntheticItalic;
        } else {
            const FaceChoice choice = font.Choose(c, bold, italic);
            shaped.face = choice.face;
            shaped.syntheticBold = choice.syntheticBold;
            shaped.syntheticItalic = choice.syntheticItalic;
        }
        // These hold the style asked for, not the synthetic flags: a change of style needs a new
        // choice even if the previous face has the glyph.
        previousBold = bold;
        previousItalic = italic;
    }
    // Neutral characters before the first real letter take that letter's script.
    for (std::uint32_t i = paragraph.start; i < firstResolved && firstResolved < paragraph.end; ++i)
        scripts[i] = scripts[firstResolved];
}

// Cuts the paragraph into the longest stretches that share level, script and face choice. Needs
// the paragraph's levels, scripts and faces to be final.
void TextShaper::ShapeRuns(ShapedParagraph& paragraph, ShapedText& out)
{
    paragraph.runBegin = static_cast<std::uint32_t>(out.runs.size());
    std::uint32_t i = paragraph.start;
    while (i < paragraph.end) {
        // A character without a face belongs to no run, and it also ends the run before it.
        if (!out.chars[i].face) {
            ++i;
            continue;
        }
        ShapedRun run{i, i + 1};
        run.level = out.levels[i];
        run.face = out.chars[i].face;
        while (run.end < paragraph.end && out.chars[run.end].face && out.levels[run.end] == run.level &&
               scripts[run.end] == scripts[run.start] && SameChoice(out.chars[run.end], out.chars[run.start]))
            ++run.end;
        // Must come before the push_back, which copies the run: ShapeRun fills in its glyph range.
        ShapeRun(paragraph, run, out);
        out.runs.push_back(run);
        i = run.end;
    }
    paragraph.runEnd = static_cast<std::uint32_t>(out.runs.size());
}

void TextShaper::ShapeRun(const ShapedParagraph& paragraph, ShapedRun& run, ShapedText& out)
{
    // The buffer is reused from run to run, so the previous run's text and properties have to go
    // first.
    hb_buffer_clear_contents(buffer);
    // The whole paragraph goes in as context so that joining and contextual forms see their neighbours.
    hb_buffer_add_utf32(buffer, shapingText.data() + paragraph.start, static_cast<int>(paragraph.end - paragraph.start),
                        run.start - paragraph.start, static_cast<int>(run.end - run.start));
    hb_buffer_set_direction(buffer, (run.level & 1) ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
    hb_buffer_set_script(buffer, static_cast<hb_script_t>(scripts[run.start]));
    // Fills in only what is still unset, here the language; the direction and script set above
    // stay.
    hb_buffer_guess_segment_properties(buffer);
    hb_shape(run.face->GetShapingFont(), buffer, nullptr, 0);

    unsigned glyphCount = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &glyphCount);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &glyphCount);
    // Turns font units into ems: with 1000 units per em, an advance of 500 becomes 0.5.
    const float scale = 1.0f / run.face->GetUnitsPerEm();
    const bool syntheticBold = out.chars[run.start].syntheticBold;

    // clusterStart defaults to true, so it is cleared for the whole run first; the glyph loop then
    // sets it only on characters that a glyph names as its cluster.
    for (std::uint32_t c = run.start; c < run.end; ++c) {
        out.chars[c].advance = 0.0f;
        out.chars[c].clusterStart = false;
    }
    run.glyphBegin = static_cast<std::uint32_t>(out.glyphs.size());
    for (unsigned g = 0; g < glyphCount; ++g) {
        ShapedGlyph glyph;
        glyph.glyph = infos[g].codepoint;
        // HarfBuzz counts clusters from the start of the text it was handed, which is the
        // paragraph, not the run. Cluster 3 in a paragraph starting at 10 is character 13.
        glyph.cluster = paragraph.start + infos[g].cluster;
        glyph.advance = static_cast<float>(positions[g].x_advance) * scale;
        // Glyphs with no advance, such as marks placed over a base, stay at zero, or bold text
        // would push them apart.
        if (syntheticBold && glyph.advance > 0.0f) glyph.advance += FontFace::SyntheticBoldAdvance;
        glyph.offsetX = static_cast<float>(positions[g].x_offset) * scale;
        glyph.offsetY = static_cast<float>(positions[g].y_offset) * scale;
        // Adds up, because several glyphs can share a cluster. For an "fi" ligature the "f"
        // receives the whole advance, while the "i" keeps 0 and is no cluster start.
        out.chars[glyph.cluster].advance += glyph.advance;
        out.chars[glyph.cluster].clusterStart = true;
        out.glyphs.push_back(glyph);
    }
    run.glyphEnd = static_cast<std::uint32_t>(out.glyphs.size());
}

}  // namespace engine::text
