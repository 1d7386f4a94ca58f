#pragma once
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/framework/ui/UIBase.h"
#include "game/menus/progression/MatchButtonLook.h"
#include "game/menus/progression/Message.h"
#include "game/menus/progression/TakeUpEquipItem.h"

#include <vector>

namespace game {

// The battle-royale lobby: the player's card, the cards collected in earlier royales with their hand-over to the
// reward panel (free once a day, else for a video), and the start whose matchmaking counter runs to [100/100]
// while the match-start panel waits; then the battle royale loads.
class UIChickenPanel : public UIBase
{
public:
    static constexpr int BatchSize = 10;  // cards a reward panel shows at once

    engine::Ref<engine::Button> btn_Chalange;
    engine::Ref<Message> _playerMessage;
    engine::Ref<engine::Text> text_PlayerMatch;
    engine::Ref<engine::Image> img_MatchSlider;
    engine::Ref<engine::Button> btn_Collect;
    engine::Ref<engine::SceneObject> _adIcon;
    engine::Ref<engine::SceneObject> _equipListParent;
    std::vector<engine::Ref<TakeUpEquipItem>> _equipList;
    MatchButtonLook _startLook;

    void OnEnter() override;
    void OnExit() override;

    void Refresh();
    void StartClick();
    void CollectClick();
    void StartCounter();
    void HandOver();
    bool Matching() const { return _startLook.Matching(); }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void SetUp();
    void ShowCount(int count);
    void StopCounter();
    engine::Routine RefreshNextFrame();
    engine::Routine HandOverInBatches();
    static void QueueBatch();

    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Tween counter;
    int matchCount = 0;
    bool setUp = false;
    bool listening = false;
};

}  // namespace game
