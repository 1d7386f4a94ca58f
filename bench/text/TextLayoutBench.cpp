#include "engine/text/FontLibrary.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/text/TextLayout.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace engine::text;

// 200 characters shown, with a colour tag: a long text for a game panel.
const std::string Paragraph =
    "Complete <color=#FFD700>daily missions</color> to earn gold bars and skill cards. Each wave of zombies is "
    "stronger than the last, so upgrade your guns, armour and skills before you enter the next battle! Good luck, "
    "soldier.";

// The text stays, the rect changes: shaping is reused and only the layout runs, as when a panel resizes.
void LayoutParagraph(benchmark::State& state)
{
    FontLibrary library;
    GlyphAtlas atlas;
    TextLayout layout(library, atlas);
    TextSettings settings;
    settings.font = &library.GetFont("Arial.ttf");
    settings.fontSize = 24;
    settings.rect = {0.0f, 0.0f, 400.0f, 400.0f};
    layout.Build(Paragraph, settings);  // fills the atlas
    float width = 400.0f;
    for (auto _ : state) {
        settings.rect.width = width;
        width = width == 400.0f ? 401.0f : 400.0f;
        benchmark::DoNotOptimize(layout.Build(Paragraph, settings));
    }
}
BENCHMARK(LayoutParagraph);

// A new text every time (a counter in it changes): parse, shape and lay out.
void ShapeAndLayoutParagraph(benchmark::State& state)
{
    FontLibrary library;
    GlyphAtlas atlas;
    TextLayout layout(library, atlas);
    TextSettings settings;
    settings.font = &library.GetFont("Arial.ttf");
    settings.fontSize = 24;
    settings.rect = {0.0f, 0.0f, 400.0f, 400.0f};
    const std::string texts[] = {Paragraph + "1", Paragraph + "2"};
    layout.Build(texts[0], settings);
    int next = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(layout.Build(texts[next], settings));
        next ^= 1;
    }
}
BENCHMARK(ShapeAndLayoutParagraph);

// Best fit lays the paragraph out at several sizes.
void BestFitParagraph(benchmark::State& state)
{
    FontLibrary library;
    GlyphAtlas atlas;
    TextLayout layout(library, atlas);
    TextSettings settings;
    settings.font = &library.GetFont("Arial.ttf");
    settings.rect = {0.0f, 0.0f, 400.0f, 150.0f};
    settings.resizeTextForBestFit = true;
    settings.resizeTextMinSize = 10;
    settings.resizeTextMaxSize = 40;
    layout.Build(Paragraph, settings);
    for (auto _ : state)
        benchmark::DoNotOptimize(layout.Build(Paragraph, settings));
}
BENCHMARK(BestFitParagraph);

}  // namespace
