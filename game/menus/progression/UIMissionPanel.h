#pragma once
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "game/framework/ui/UIBase.h"
#include "game/menus/progression/Level.h"

#include <vector>

namespace game {

class SaveData;

// The three timed mission cards: death match, defence and survival.
class UIMissionPanel : public UIBase
{
public:
    engine::Ref<engine::SceneObject> _levelChalange;  // its children are the cards, in card order
    SaveData* save = nullptr;
    std::vector<engine::Ref<Level>> _levelList;

    void OnEnter() override;
    void OnExit() override;

private:
    engine::Ref<engine::CanvasGroup> canvasGroup;
};

}  // namespace game
