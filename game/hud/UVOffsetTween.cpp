/*
 * Each enable jumps the texture to its start offset and then tweens at an even speed; each disable
 * kills the material's tweens, so an endless loop does not run on.
 */
#include "game/hud/UVOffsetTween.h"

#include "engine/render/Material.h"
#include "engine/render/MaterialTweens.h"
#include "engine/tween/TweenManager.h"

namespace game {

void UVOffsetTween::OnEnable()
{
    if (!_mat) return;
    _mat->SetTextureOffset("_MainTex", _startOffset);
    engine::Tween tween = engine::TweenTextureOffset(_mat, _endOffset, _duration).SetEase(engine::Ease::Linear);
    if (_isLoop) tween.SetLoops(-1, engine::LoopType::Restart);
}

void UVOffsetTween::OnDisable()
{
    if (_mat) engine::KillTweens(_mat.get());
}

}  // namespace game
