#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/framework/data/GunData.h"
#include "game/framework/data/PropEnum.h"
#include "game/framework/data/SkillPropEnum.h"

#include <string>

namespace game {

// A compact stat row of the reward panels: a gun's table value as a bar over a fixed scale and as text, or a
// skill's value as text.
class NewPropItem : public engine::Behaviour
{
public:
    engine::Ref<engine::Slider> PercentSlider;
    engine::Ref<engine::Text> text_Name;
    engine::Ref<engine::Text> text_PropValue;

    // Throws std::out_of_range naming "prop" for a member outside the four gun stats; None changes nothing.
    void Init(const GunData& gun, PropEnum prop);
    // A skill row: the text only, named by the stat's first three letters, valued at the skill's level (rounded).
    // Throws std::out_of_range naming "prop" for None or a member outside the four.
    void Init(int skillId, SkillPropEnum prop);
    // A gun row by id: the bar only, named by the stat's first three letters, filled like the arsenal's rows (the
    // gun's levelled value with its attachments over the maximum). None changes nothing.
    void Init(int gunId, PropEnum prop);
    // Firepower over 600, the others over 50.
    static float Scale(PropEnum prop);
    // The table value as the row writes it: ammunition whole, the others in general format.
    static std::string ValueText(const GunData& gun, PropEnum prop);
};

}  // namespace game
