/*
 * Turns key presses into floating texts through one referenced controller. A small table pairs
 * each key with its delay, animation and text, and Update walks that table every frame.
 */
#include "game/devtools/tests/TestShootTextPro.h"

#include "engine/core/Color.h"
#include "engine/input/Input.h"
#include "game/hud/damagetext/ShootTextProController.h"

#include <array>
#include <string>
#include <string_view>

namespace game::devtools {

namespace {
struct ShootTextKey
{
    engine::KeyCode key;
    float delayMoveTime;
    TextAnimationType animation;
    // Views a string literal, which lives as long as the program, so the table owns no text.
    std::string_view content;
};
constexpr std::array<ShootTextKey, 2> Keys{{{engine::KeyCode::Alpha1, 0.4f, TextAnimationType::Burst, "+12345"},
                                            {engine::KeyCode::Alpha2, 0.0f, TextAnimationType::Normal, "+678910"}}};
}  // namespace

void TestShootTextPro::Update()
{
    ShootTextProController* controller = shootTextProController.Get();
    if (!controller) return;
    for (const ShootTextKey& each : Keys) {
        if (!engine::Input::GetKeyDown(each.key)) continue;
        // Delay and animation are not parameters of CreatShootText, so they are set on the
        // controller before the call.
        controller->delayMoveTime = each.delayMoveTime;
        controller->textAnimationType = each.animation;
        controller->CreatShootText(std::string(each.content), GetTransform(), engine::Color::Red(), 1.0f);
    }
}

}  // namespace game::devtools
