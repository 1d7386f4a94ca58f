#include "engine/ui/UIFonts.h"

#include "engine/text/FontLibrary.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/text/TextLayout.h"

namespace engine {
namespace {
// One object, so the layout and the atlas go before the library whose faces they use.
struct SharedFonts
{
    text::FontLibrary library;
    text::GlyphAtlas atlas;
    text::TextLayout layout{library, atlas};
};

SharedFonts& Shared()
{
    static SharedFonts fonts;
    return fonts;
}
}  // namespace

text::FontLibrary& UIFonts::Library() { return Shared().library; }

text::GlyphAtlas& UIFonts::Atlas() { return Shared().atlas; }

text::TextLayout& UIFonts::Layout() { return Shared().layout; }

}  // namespace engine
