/*
 * Connects the numbers on a row of buttons to the children of one parent object. Start registers
 * the click handler, a click turns the button's label into an index, and ChangeMonster applies it.
 */
#include "game/devtools/tests/UIMonsterChangeCtrl.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "game/framework/ui/UIEventListener.h"

namespace game::devtools {

void UIMonsterChangeCtrl::Start()
{
    _monsterParent = engine::SceneObject::Find("MonsterParent");
    engine::Transform* self = GetTransform();
    // Covers the direct children present now; a button added later gets no handler here.
    for (int i = 0; i < self->GetChildCount(); ++i)
        UIEventListener::GET(self->GetChild(i)->GetSceneObject())->OnClick +=
            CallBack<engine::SceneObject*>(this, &UIMonsterChangeCtrl::OnButtonClick);
}

void UIMonsterChangeCtrl::OnButtonClick(engine::SceneObject* button)
{
    const auto* label = button->GetComponentInChildren<engine::Text>();
    // Labels count from 1 and children from 0, so "3" shows child 2. A missing or unreadable label
    // changes nothing.
    const auto number = label ? engine::format::ParseInt(label->text) : std::nullopt;
    if (!number) return;
    engine::Log::Info("text_Index:" + std::to_string(*number - 1));
    ChangeMonster(*number - 1);
}

void UIMonsterChangeCtrl::ChangeMonster(int index)
{
    if (!_monsterParent) return;
    engine::Transform* parent = _monsterParent->GetTransform();
    // An index that matches no child hides them all.
    for (int i = 0; i < parent->GetChildCount(); ++i)
        parent->GetChild(i)->GetSceneObject()->SetActive(i == index);
}

}  // namespace game::devtools
