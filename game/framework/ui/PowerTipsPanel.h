#pragma once
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/framework/ui/UIBase.h"
#include "game/framework/ui/mTextAdd.h"

namespace engine {
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

// A floating change of the player's power: rises for a gain, sinks otherwise, fading out on game time.
class PowerTipsPanel : public UIBase
{
public:
    static inline int tipsPower = 0;  // the change to show

    engine::Ref<engine::SceneObject> tipsText;
    engine::Ref<mTextAdd> _tipsMTextAdd;
    engine::Ref<engine::Image> _image;
    engine::Ref<engine::Text> _text;
    engine::Ref<engine::RectTransform> _rectTransform;

    void OnEnter() override;
    void OnExit() override;

protected:
    void Start() override;

private:
    void FindParts();
};

}  // namespace game
