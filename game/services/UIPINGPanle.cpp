#include "game/services/UIPINGPanle.h"

#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/UITweens.h"

namespace game {

void UIPINGPanle::Start()
{
    if (!_Internet) return;
    // Unscaled: the frozen battle may have stopped time.
    engine::TweenColor(_Internet, engine::Color::White(), PulseSeconds)
        .SetLoops(-1, engine::LoopType::Yoyo)
        .SetUpdate(true);
}

}  // namespace game
