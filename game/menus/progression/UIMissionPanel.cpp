/*
 * Shows and hides the mission panel, and numbers its cards again at every opening by their place
 * in the list built on the first one.
 */
#include "game/menus/progression/UIMissionPanel.h"

#include "engine/core/Transform.h"
#include "game/framework/save/SaveData.h"
#include "game/framework/ui/PanelLook.h"

namespace game {

void UIMissionPanel::OnEnter()
{
    PanelLook::Show(*this, canvasGroup);
    SetBgEffect(GetSceneObject(), 1.0f, 0.0f, true);
    // A null save marks the first opening, so the cards are gathered once. Children without a
    // Level are skipped and use up no index.
    if (!save) {
        save = &SaveData::Instance();
        if (engine::SceneObject* cards = _levelChalange.Get()) {
            engine::Transform* parent = cards->GetTransform();
            for (int i = 0; i < parent->GetChildCount(); ++i)
                if (Level* card = parent->GetChild(i)->GetSceneObject()->GetComponent<Level>())
                    _levelList.emplace_back(card);
        }
    }
    for (std::size_t i = 0; i < _levelList.size(); ++i)
        if (Level* card = _levelList[i].Get()) card->Init(static_cast<int>(i));
}

void UIMissionPanel::OnExit() { PanelLook::Hide(*this, canvasGroup, 0.0f, false); }

}  // namespace game
