#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/framework/data/GunData.h"
#include "game/framework/data/PropEnum.h"

#include <string>

namespace game {

// A compact stat row of the reward panels: a gun's table value as a bar over a fixed scale and as text.
class NewPropItem : public engine::Behaviour
{
public:
    engine::Ref<engine::Slider> PercentSlider;
    engine::Ref<engine::Text> text_Name;
    engine::Ref<engine::Text> text_PropValue;

    // Throws std::out_of_range naming "prop" for a member outside the four gun stats; None changes nothing.
    void Init(const GunData& gun, PropEnum prop);
    // Firepower over 600, the others over 50.
    static float Scale(PropEnum prop);
    // The table value as the row writes it: ammunition whole, the others in general format.
    static std::string ValueText(const GunData& gun, PropEnum prop);
};

}  // namespace game
