#pragma once
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "game/framework/ui/UIBase.h"

#include <optional>
#include <string>

namespace engine {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class mTextAdd;

// The tip that starts a match from the menus: the entry fee of an arena match, a fake matchmaking wait, a
// one-second countdown, the match's goal and clock, the analytics of the start and the battle scene. For the
// battle royale it only runs the lobby's matchmaking display.
class FightTipsPanel : public UIBase
{
public:
    engine::Ref<engine::SceneObject> _countdownBG;
    engine::Ref<engine::Text> tipsText;
    engine::Ref<engine::SceneObject> _tipsBG;
    engine::Ref<engine::SceneObject> _startTip;
    engine::Ref<engine::SceneObject> _loadingTip;
    engine::Ref<engine::Button> _yesBtn;
    engine::Ref<engine::Button> _noBtn;
    engine::Ref<engine::Image> _image;
    engine::Ref<engine::Text> _text;
    engine::Ref<engine::RectTransform> _rectTransform;
    int Timer = 0;
    engine::Ref<mTextAdd> _tipsMTextAdd;

    void OnEnter() override;
    void OnExit() override;
    void ClosePanel() override;
    // On screen: not folded away by a close or a call-off.
    bool IsShown() const;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void FillReferences();
    void ShowTipView(bool searching);
    void ShowCountdownView();
    void Hide();
    void CancelMatch();
    void OnYes();
    void OnNo();
    void ShowCount(const char* key, const std::string& after);
    // The match's mode, goal, clock and analytics; returns the analytics id of the start, none for a round of the
    // arena bracket.
    static std::optional<std::string> SetUpMatch(bool arena);
    // Charges the first round's fee and announces the tournament; false when the fee is refused.
    static bool PayArenaEntry();
    static int BattleScene(bool arena);
    void BeginMatch();
    engine::Routine StartMatch();
    engine::Routine ChickenMatch();

    bool listening = false;
    bool starting = false;  // a start runs: the yes button starts no second one
};

}  // namespace game
