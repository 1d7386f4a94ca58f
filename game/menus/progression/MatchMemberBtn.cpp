/*
 * Offers one team size: a click stores this button's index in the save and broadcasts an event.
 * The click itself leaves the look alone; that changes when SetState is called with the chosen
 * index.
 */
#include "game/menus/progression/MatchMemberBtn.h"

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "game/framework/core/EventCenter.h"
#include "game/framework/save/SaveData.h"
#include "game/framework/ui/ShowObject.h"

namespace game {

void MatchMemberBtn::Init(int index)
{
    _Count = index;
    if (auto* button = GetComponent<engine::Button>()) {
        // The listener checks a reference instead of using a bare this, so a click after the
        // object is gone does nothing.
        const engine::Ref<MatchMemberBtn> self(this);
        button->onClick.AddListener([self] {
            if (MatchMemberBtn* owner = self.Get()) owner->ChooseThis();
        });
    }
}

void MatchMemberBtn::SetState(int chosenIndex)
{
    const bool chosen = chosenIndex == _Count;
    ShowObject(_select, chosen);
    ShowObject(_unSelect, !chosen);
    engine::CanvasGroup* group = GetComponent<engine::CanvasGroup>();
    // Added on first use when the object has none.
    if (!group) group = GetSceneObject()->AddComponent<engine::CanvasGroup>();
    group->alpha = chosen ? 1.0f : 0.5f;
}

void MatchMemberBtn::ChooseThis()
{
    SaveData::Instance().MatchPlayerCountIndex = _Count;
    EventCenter::Broadcast<>(EventTypeEnum::MatchFreshMemberBtns);
}

}  // namespace game
