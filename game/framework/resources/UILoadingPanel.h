#pragma once
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "game/framework/resources/LoadingItem.h"
#include "game/framework/ui/UIBase.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class RectTransform;
class Slider;
class Text;
}  // namespace engine

namespace game {

// The loading screen of "Start" (loads the sprite atlases, waits for the game state, then loads "界面") and of
// "LoadingScene" (warms the pool for a battle and loads the target). Either way the next scene loads in the
// background and is let in only when the paced bar is full and its own loading is done. A halted start-up
// (StartUpHalt) shows its reason and lets nothing in.
class UILoadingPanel : public UIBase
{
public:
    engine::Ref<engine::Text> text_Percent;
    engine::Ref<engine::Text> text_Halt;     // hidden until start-up halts; without it the percentage text says why
    engine::Ref<engine::Slider> processBar;  // 0 to 1
    engine::Ref<engine::SceneObject> _matchPanel;
    engine::Ref<engine::RectTransform> _leftRect;
    engine::Ref<engine::RectTransform> _rightRect;
    std::vector<const engine::Template*> LoadObjects;  // warmed in the pool before a battle
    std::vector<engine::Ref<LoadingItem>> _leftLoadingItems;
    std::vector<engine::Ref<LoadingItem>> _rightLoadingItems;
    engine::Ref<LoadingItem> _playerItem;
    std::shared_ptr<engine::AsyncOperation> _async;
    bool _isMatchLoading = false;
    int _loadedCount = 0;
    int _totalCount = 0;
    bool isLoadingSceneNodes = false;
    float nowProcess = 0.0f;  // 0 to 100
    float value = 0.0f;
    float beishu = 1.0f;

    // Shows `progress` (0 to 100) under the bar and sets the bar.
    void SetLoadingPercentage(float progress);

protected:
    void Start() override;
    void Update() override;

private:
    engine::Routine LoadAtlases();
    engine::Routine WarmPool();
    engine::Routine LoadTargetScene();
    void ShowPercent(float bar);
    // True, with the reason on screen, when start-up has halted.
    bool ShowHalt();
    float Bar() const;
    void SetBar(float bar);
    bool CardsFinished() const;
    void ShowMatchView();
};

}  // namespace game
