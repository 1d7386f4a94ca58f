/*
 * Examines the mesh that a text label produces: colours from tags, the order of right-to-left
 * glyphs, faces from the fallback chain and the font size chosen to fit a rectangle. Each test
 * sets public fields on a label and then asks for its mesh or preferred size. No rebuild is called
 * in between, so the label has to notice changed fields by itself. Only the content size fitter
 * test runs a layout pass, because there the rectangle follows the text.
 */
#include "engine/ui/Text.h"

#include "engine/text/Font.h"
#include "engine/text/FontLibrary.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/UIFonts.h"
#include "tests/engine/ui/UITestSupport.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using engine::Text;
using namespace ui_test;

class TextTest : public testing_support::EngineFixture
{
protected:
    Text* MakeText(const std::string& content, engine::Vector2 size = {600, 100})
    {
        Text* label = MakeRect(canvas, "Label", size)->GetSceneObject()->AddComponent<Text>();
        label->text = content;
        label->fontSize = 24;
        return label;
    }

    // The colour of the quad of each character, in text order.
    static std::vector<engine::text::Color32> CharColors(const engine::text::TextMesh& mesh)
    {
        // Works on a copy because sorting must not disturb the mesh. The order of the quads in a
        // mesh is not relied on, so they are sorted by the character they belong to.
        std::vector<engine::text::GlyphQuad> quads = mesh.quads;
        std::sort(quads.begin(), quads.end(), [](const auto& a, const auto& b) { return a.charIndex < b.charIndex; });
        std::vector<engine::text::Color32> colors;
        for (const auto& quad : quads)
            colors.push_back(quad.vertices[0].color);
        return colors;
    }

    engine::SceneObject* canvas = MakeCanvas();
};

TEST_F(TextTest, ColourTagsInAnyCaseColourTheirCharactersAndFollowTheTextAlpha)
{
    Text* label = MakeText("<color=#FF0000>ab</color>c<COLOR=#00ff00>d</Color>");
    // The alpha of 0.5 becomes 127.5 and rounds to 128. It applies to tagged characters as well,
    // whose tags give only red, green and blue.
    label->color = {1, 1, 1, 0.5f};
    const auto colors = CharColors(label->GetTextMesh());
    // Tags produce no quads, so only a, b, c and d remain.
    ASSERT_EQ(colors.size(), 4u);
    EXPECT_EQ(colors[0], (engine::text::Color32{255, 0, 0, 128}));
    EXPECT_EQ(colors[1], (engine::text::Color32{255, 0, 0, 128}));
    // The c stands between the two tagged runs and must fall back to the label's own white.
    EXPECT_EQ(colors[2], (engine::text::Color32{255, 255, 255, 128}));
    EXPECT_EQ(colors[3], (engine::text::Color32{0, 255, 0, 128}));

    // With rich text off, the tags are ordinary characters. The string has no spaces, so its 50
    // characters give 50 quads.
    label->supportRichText = false;
    EXPECT_EQ(label->GetTextMesh().quads.size(),
              std::string("<color=#FF0000>ab</color>c<COLOR=#00ff00>d</Color>").size() - 0);
}

TEST_F(TextTest, ArabicRunsRightToLeftAndCjkComesFromTheFallbackChain)
{
    Text* arabic = MakeText("سلام");
    std::vector<engine::text::GlyphQuad> quads = arabic->GetTextMesh().quads;
    // Only a lower bound, because shaping can merge letters: lam and alef in this word usually
    // form one glyph.
    ASSERT_GE(quads.size(), 2u);
    std::sort(quads.begin(), quads.end(),
              [](const auto& a, const auto& b) { return a.vertices[0].position.x < b.vertices[0].position.x; });
    // After sorting by x, the leftmost quad comes first. In a right-to-left run it belongs to a
    // later character than the rightmost one.
    EXPECT_GT(quads.front().charIndex, quads.back().charIndex);  // the first letter is on the right

    const engine::text::Font& font = Text::GetBuiltinFont();
    for (char32_t character : {U'你', U'ア', U'한'}) {
        const engine::text::FaceChoice choice = font.Choose(character, false, false);
        // A Chinese, a Japanese and a Korean character must each be served by a face other than
        // the primary one.
        EXPECT_NE(choice.face, font.GetPrimaryFace());
    }
    Text* chinese = MakeText("你好");
    EXPECT_EQ(chinese->GetTextMesh().quads.size(), 2u);
    // Two full-width characters at size 24 must be wider than a single one.
    EXPECT_GT(chinese->GetPreferredWidth(), 24.0f);
}

TEST_F(TextTest, RebuildsOnChangeAndBestFitShrinksToTheRect)
{
    Text* label = MakeText("A long line that cannot fit", {120, 30});
    label->horizontalOverflow = Text::HorizontalWrapMode::Wrap;
    label->resizeTextForBestFit = true;
    label->resizeTextMinSize = 8;
    label->resizeTextMaxSize = 40;
    // Copied as a number because the text changes below and the mesh is built anew.
    const int fitted = label->GetTextMesh().fontSize;
    EXPECT_GE(fitted, 8);
    // The chosen size comes from the range 8 to 40. The line is too long for 120 x 30 at the
    // label's own size of 24, so the result has to be smaller, yet without cutting anything.
    EXPECT_LT(fitted, 24);
    EXPECT_FALSE(label->GetTextMesh().truncated);

    label->text = "A";
    EXPECT_EQ(label->GetTextMesh().quads.size(), 1u);
    // A single letter leaves room to grow, so the size is searched again rather than kept from the
    // longer text.
    EXPECT_GT(label->GetTextMesh().fontSize, fitted);
}

// Shrink-to-fit keeps a text that fits at its size, draws a longer one smaller (never below the floor) instead of
// cutting it, and leaves a best fit set up by hand alone.
TEST_F(TextTest, ShrinkToFitDrawsALongTextSmallerDownToItsFloor)
{
    Text* word = MakeText("Short", {400, 60});
    Text* longer = MakeText("Herausfordern", {200, 60});
    Text* tooLong = MakeText("Herausforderungsbedingungen", {100, 60});
    Text* ownFit = MakeText("Herausfordern", {200, 60});
    // All four start at 40 and wrap, so the rectangle's width is a real limit and the labels
    // differ only in text, width and fit settings.
    for (Text* label : {word, longer, tooLong, ownFit}) {
        label->fontSize = 40;
        label->horizontalOverflow = Text::HorizontalWrapMode::Wrap;
    }
    // Best fit must be on before ShrinkToFit is called, since that is how the call recognises a
    // label it has to leave alone.
    ownFit->resizeTextForBestFit = true;
    ownFit->resizeTextMinSize = 10;
    ownFit->resizeTextMaxSize = 20;
    for (Text* label : {word, longer, tooLong, ownFit})
        label->ShrinkToFit();

    EXPECT_EQ(word->GetTextMesh().fontSize, 40);
    const auto& shrunk = longer->GetTextMesh();
    EXPECT_LT(shrunk.fontSize, 40);
    EXPECT_GE(shrunk.fontSize, 24);
    // Fitting means more than not being cut off: a word broken across two lines would count as a
    // failure too.
    EXPECT_FALSE(shrunk.truncated || shrunk.wordSplit);
    EXPECT_EQ(tooLong->GetTextMesh().fontSize, 24);  // the floor: 60% of 40, still too wide
    EXPECT_TRUE(tooLong->GetTextMesh().wordSplit);
    EXPECT_EQ(ownFit->resizeTextMaxSize, 20);
    EXPECT_EQ(ownFit->resizeTextMinSize, 10);
}

TEST_F(TextTest, ContentSizeFitterSizesTheRectToThePreferredText)
{
    Text* label = MakeText("Hello");
    // The preferred width is then that of the unbroken line.
    label->horizontalOverflow = Text::HorizontalWrapMode::Overflow;
    auto* fitter = label->GetSceneObject()->AddComponent<engine::ContentSizeFitter>();
    fitter->horizontalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
    fitter->verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*label->GetRectTransform());
    const engine::Rect area = label->GetRectTransform()->GetRect();
    EXPECT_FLOAT_EQ(area.width, label->GetPreferredWidth());
    EXPECT_FLOAT_EQ(area.height, label->GetPreferredHeight());
    // The rectangle starts out 600 wide, so a width between these bounds shows that it shrank to
    // the word and did not collapse.
    EXPECT_GT(area.width, 24.0f);
    EXPECT_LT(area.width, 600.0f);
}

}  // namespace
