/*
 * Turns keys into taunt events: Start shows the control in two game modes only, and Update reads
 * Tab and the keypad and broadcasts the picture's name.
 */
#include "game/hud/feed/Mocking.h"

#include "engine/input/Input.h"
#include "game/framework/core/EventCenter.h"
#include "game/framework/data/GameEnum.h"
#include "game/framework/save/SaveData.h"

#include <string>

namespace game {

void Mocking::Start()
{
    const auto mode = GameEnum(SaveData::Instance().GameEnum);
    if (_mocking) _mocking->SetActive(mode == GameEnum::MULTIPLAY_MODE || mode == GameEnum::MATCH_MODE);
}

void Mocking::Update()
{
    if (engine::Input::GetKeyDown(engine::KeyCode::Tab) && _mockingParent)
        _mockingParent->SetActive(!_mockingParent->IsActiveSelf());
    for (int i = 1; i <= PhizCount; ++i) {
        // Relies on the keypad codes following each other: for i = 3 the key is Keypad0 + 3 and
        // "sneer3" is sent.
        if (!engine::Input::GetKeyDown(engine::KeyCode(int(engine::KeyCode::Keypad0) + i))) continue;
        EventCenter::Broadcast(EventTypeEnum::AddPhizSettlement, "sneer" + std::to_string(i));
        if (_mockingParent) _mockingParent->SetActive(false);
    }
}

}  // namespace game
