/*
 * Turns a gun's wastage into a label, a text colour and an arrow colour, which Apply puts on the
 * widgets with localised words. StepPicker is independent of that and moves an index around a
 * ring.
 */
#include "game/menus/progression/GunWearLook.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/framework/state/MediumManager.h"

namespace game {

GunWearLook GunWearLook::Of(int wastage, std::string_view cold, std::string_view hot)
{
    const engine::Color clear{1.0f, 1.0f, 1.0f, 0.0f};
    // Wastage 4 gives "COLD (+6%)", four tenths of the way from green to red, with the arrow
    // invisible. At 10 the bonus is down to 0.
    if (wastage <= 10)
        return {std::string(cold) + " (+" + std::to_string(10 - wastage) + "%)",
                engine::Color::Lerp(engine::Color::Green(), engine::Color::Red(), static_cast<float>(wastage) / 10.0f),
                clear};
    // Wastage 35 gives "HOT (-25%)" and an arrow at 25 / 50, half opaque.
    return {std::string(hot) + " (-" + std::to_string(wastage - 10) + "%)", engine::Color::Red(),
            engine::Color::Lerp(clear, engine::Color::White(), static_cast<float>(wastage - 10) / 50.0f)};
}

void GunWearLook::Apply(int wastage, engine::Text* text, engine::Image* arrow)
{
    const MediumManager* medium = MediumManager::Instance();
    const GunWearLook look = Of(wastage, medium->LocalTextOr("1358", "COLD"), medium->LocalTextOr("1359", "HOT"));
    if (text) {
        text->text = look.text;
        text->color = look.textColor;
        text->GetSceneObject()->SetActive(true);
    }
    if (arrow) arrow->color = look.arrowColor;
}

int StepPicker(int index, int skip, int count, int direct)
{
    // With two entries or fewer, passing over skip could leave nowhere else to go, so the index
    // stays.
    if (count <= 2) return index;
    // A C++ remainder can be negative, hence the added count: from 0 by -1 among 5 entries gives
    // 4. If 4 is skip, the second step gives 3.
    const auto step = [count, direct](int at) { return ((at + direct) % count + count) % count; };
    int next = step(index);
    if (next == skip) next = step(next);
    return next;
}

}  // namespace game
