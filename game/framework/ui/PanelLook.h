#pragma once
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {
class SceneObject;
}

namespace game {

class UIBase;

// How menu panels show and hide themselves alike: shown at their parent's origin, opaque and taking the pointer;
// hidden by folding their height to 0, then made transparent and parked out of sight.
namespace PanelLook {

// The panel's canvas group, taken from its object (and added) when `group` holds none.
engine::CanvasGroup* TakeCanvasGroup(UIBase& panel, engine::Ref<engine::CanvasGroup>& group);
// At the local origin and zero anchored position, alpha 1, pointer input on.
void Show(UIBase& panel, engine::Ref<engine::CanvasGroup>& group);
// Shows the panel and pops its body open from a flat height to full size in 0.1 s.
void ShowPopping(UIBase& panel, engine::Ref<engine::CanvasGroup>& group, engine::SceneObject* body);
// Folds the height to 0 over `seconds` (at once for 0), then alpha 0 and DontShowPos; `realTime` runs the fold
// on unscaled time. The returned fold can be killed when the panel shows again before it ends.
engine::Tween Hide(UIBase& panel, engine::Ref<engine::CanvasGroup>& group, float seconds, bool realTime);

}  // namespace PanelLook
}  // namespace game
