#pragma once
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tween.h"
#include "game/framework/ui/UIBase.h"
#include "game/framework/ui/mTextAdd.h"

#include <string>

namespace game {

// A toast with a localised text that slides up, fades and slides out, on real time (it also plays over a
// paused battle). A new tip during a running one cuts it short and starts the slide again.
class TipsPanel : public UIBase
{
public:
    static inline std::string tipsStr;  // the text key to show

    engine::Ref<engine::SceneObject> tipsText;  // the text object with the mTextAdd
    engine::Ref<mTextAdd> tipsTextAdd;          // found on first use
    engine::Tween tw;                           // the slide-in, made once and restarted
    engine::Tween twc1, twc2, twc3;             // fades and slide-out of the current showing

    void OnEnter() override;
    void OnExit() override;

protected:
    void Start() override;

private:
    void FadeOut();
};

}  // namespace game
