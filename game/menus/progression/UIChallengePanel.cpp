/*
 * Shows the panel and hands each boss node its index on every entry.
 */
#include "game/menus/progression/UIChallengePanel.h"

#include "game/framework/save/SaveData.h"
#include "game/framework/ui/ChildComponents.h"
#include "game/framework/ui/PanelLook.h"

namespace game {

void UIChallengePanel::OnEnter()
{
    PanelLook::Show(*this, canvasGroup);
    SetBgEffect(GetSceneObject(), 1.0f, 0.0f, true);
    // A null save marks the first entry, so the children are gathered once; Init still runs each
    // time, and list order sets the index.
    if (!save) {
        save = &SaveData::Instance();
        _bossItemList = ChildrenWith<BossItem>(_bossParent);
    }
    for (std::size_t i = 0; i < _bossItemList.size(); ++i)
        if (BossItem* node = _bossItemList[i].Get()) node->Init(static_cast<int>(i));
}

void UIChallengePanel::OnExit() { PanelLook::Hide(*this, canvasGroup, 0.0f, false); }

}  // namespace game
