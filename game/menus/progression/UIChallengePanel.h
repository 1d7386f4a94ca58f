#pragma once
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "game/framework/ui/UIBase.h"
#include "game/menus/progression/BossItem.h"

#include <vector>

namespace game {

class SaveData;

// The boss map: a presentation of boss nodes, the first six current and the rest unknown; nothing is stored.
class UIChallengePanel : public UIBase
{
public:
    engine::Ref<engine::SceneObject> _bossParent;  // its children are the nodes, in node order
    std::vector<engine::Ref<BossItem>> _bossItemList;
    SaveData* save = nullptr;

    void OnEnter() override;
    void OnExit() override;

private:
    engine::Ref<engine::CanvasGroup> canvasGroup;
};

}  // namespace game
