#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/framework/data/PlayerPropEnum.h"
#include "game/framework/data/PropEnum.h"
#include "game/framework/ui/mTextAdd.h"

#include <string>
#include <string_view>

namespace game {

// One stat row: a bar of (base + bonus) ÷ maximum, the stat's name and icon, and the base with its bonus in green.
// Gun rows are always about the main weapon; player rows about the worn equipment.
class PropItem : public engine::Behaviour
{
public:
    engine::Ref<engine::Slider> PercentSlider;
    engine::Ref<engine::Text> text_Name;
    engine::Ref<engine::Image> Image_Prop;
    engine::Ref<engine::Text> text_PropValue;
    std::string LastName;  // the stat's name in upper case
    engine::Ref<mTextAdd> mTextAdd_Name;

    // Also the refresh: call again whenever the numbers may have changed. None leaves the row as it is.
    void Init(PlayerPropEnum prop);
    void Init(PropEnum prop);

    // "12<Color=#25FF00>+2</Color>": both halves rounded, a half to the even neighbour.
    static std::string ValueText(float base, float bonus);

private:
    // Names the row after the member; false for None.
    bool Begin(std::string_view member, bool none);
    void SetTextAndImage();
    void Fill(float base, float bonus, float maximum, const char* key, engine::Color color);
};

}  // namespace game
