#pragma once
#include "engine/core/Color.h"
#include "engine/core/Vector2.h"

#include <string>

namespace engine {
class Image;
class SceneObject;
class Text;
}  // namespace engine

// Pieces the battle screen's layouts share: dark boxes, captioned values and filled bars, readable on a phone.
namespace content::HudParts {

inline constexpr engine::Color Gold{1.0f, 0.85f, 0.3f, 1.0f};
inline constexpr engine::Color Blue{0.25f, 0.55f, 0.95f, 1.0f};
inline constexpr engine::Color Red{0.9f, 0.28f, 0.28f, 1.0f};
inline constexpr engine::Color Green{0.35f, 0.8f, 0.4f, 1.0f};

// A dark rounded box of the size at `offset` from the anchor point of its parent.
engine::SceneObject* Box(engine::SceneObject& parent, const std::string& name, engine::Vector2 size,
                         engine::Vector2 anchor, engine::Vector2 offset, float alpha = 0.75f);
// A caption's English text and its key in the text tables, which it shows in the player's language.
struct Caption
{
    const char* text;
    const char* key;
};
// A small caption above a large value, centred at `at` in the box; returns the value text.
engine::Text* CaptionedValue(engine::SceneObject& box, const std::string& name, Caption caption, engine::Vector2 at,
                             float width, int valueSize = 52, engine::Color color = engine::Color::White());
// A bar filled from the left over a dark track.
engine::Image* FilledBar(engine::SceneObject& parent, const std::string& name, engine::Vector2 size, engine::Vector2 at,
                         engine::Color color);
// A plain text placed at `at` from the parent's centre.
engine::Text* Label(engine::SceneObject& parent, const std::string& name, engine::Vector2 size, engine::Vector2 at,
                    const std::string& text, int fontSize, engine::Color color = engine::Color::White());

}  // namespace content::HudParts
