#pragma once
#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector4.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// The JSON index written beside a packed atlas's pages: which page file holds each sprite and where. Rects are in
/// pixels from the page's bottom-left corner (the texture's own order), pivots normalised within the rect, borders
/// in pixels as (left, bottom, right, top).
struct AtlasIndex
{
    struct Page
    {
        std::string file;  // beside the index
        int width = 0;
        int height = 0;
    };

    struct Entry
    {
        std::string name;
        int page = 0;
        Rect rect;
        Vector2 pivot{0.5f, 0.5f};
        Vector4 border = Vector4::Zero();
    };

    std::string name;
    std::vector<Page> pages;
    std::vector<Entry> sprites;

    [[nodiscard]] std::string ToJson() const;
    /// None with an error line naming `source` when the text is not an index (bad JSON, a missing field, a sprite on
    /// a page that is not listed).
    [[nodiscard]] static std::optional<AtlasIndex> Parse(std::string_view text, std::string_view source);
};

}  // namespace engine
