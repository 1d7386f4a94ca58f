#pragma once
#include "engine/core/Color.h"

#include <string>
#include <string_view>

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

// How a gun's wear reads on the menus: a cool gun (10 points or fewer) gains firepower, a hot one loses it.
struct GunWearLook
{
    std::string text;
    engine::Color textColor;
    engine::Color arrowColor;

    // "COLD (+10%)" or "HOT (-25%)", with the two words as given.
    static GunWearLook Of(int wastage, std::string_view cold = "COLD", std::string_view hot = "HOT");
    // Writes the look, in the player's language, into a gun entry's wear text and arrow (either may be missing).
    static void Apply(int wastage, engine::Text* text, engine::Image* arrow);
};

// Steps a picker position by `direct` over `count` entries, wrapping, and stepping once more past `skip`.
// With two entries or fewer nothing moves.
int StepPicker(int index, int skip, int count, int direct);

}  // namespace game
