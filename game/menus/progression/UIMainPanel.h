#pragma once
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/framework/ui/UIBase.h"

namespace game {

// The menu scene's frame around the panels. For now only what the currency changes and their fly-in use: the two
// counters and the effect layer the bursts fly on.
// TODO: the frame's buttons, tabs, profile and its event listeners come with the menus.
class UIMainPanel : public UIBase
{
public:
    static inline engine::Ref<UIMainPanel> Instance;  // the menu scene's frame; none outside that scene

    engine::Ref<engine::Text> text_Money;
    engine::Ref<engine::Text> text_Gold;
    engine::Ref<engine::Image> image_Money;                // its parent object is the money counter
    engine::Ref<engine::Image> image_Gold;                 // its parent object is the gold counter
    engine::Ref<engine::Transform> EffectCanvasTransform;  // "UICanvas/EffectPanel", parent of the fly-in bursts

protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace game
