/*
 * Shows tipsPower as a tip that drifts and fades for one second, then closes itself. OnEnter finds
 * the parts, ends tweens left from an earlier showing, and resets scale, opacity and position
 * before it starts new ones. The value is read there, so it must be set before the panel opens.
 */
#include "game/framework/ui/PowerTipsPanel.h"

#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITweens.h"
#include "game/framework/ui/TipParts.h"

#include <string>

namespace game {

void PowerTipsPanel::Start() { tips::SetLayoutPosition(*this, engine::Vector3::Zero()); }

void PowerTipsPanel::FindParts()
{
    // Parts already held are kept, so the search is repeated just for missing ones.
    if (!_tipsMTextAdd && tipsText) _tipsMTextAdd = tipsText->GetComponentInChildren<mTextAdd>(true);
    if (!_image) _image = tips::ChildImage(*this);
    if (!_text) _text = tips::ChildText(*this);
    if (!_rectTransform) _rectTransform = tips::RectOf(*this);
}

void PowerTipsPanel::OnEnter()
{
    FindParts();
    const std::string change = std::to_string(tipsPower);
    // A gain of 50 gives " +50"; a loss of 50 gives " -50", as the number brings its own minus
    // sign.
    if (_tipsMTextAdd) _tipsMTextAdd->SetValue("1152", tipsPower > 0 ? " +" + change : " " + change);
    // Old tweens must end before the reset, or they would go on changing the values it sets.
    if (_image) engine::KillTweens(_image.Get());
    if (_text) engine::KillTweens(_text.Get());
    if (_rectTransform) engine::KillTweens(_rectTransform.Get());
    GetTransform()->SetLocalScale(engine::Vector3::One());
    tips::SetOpaque(*this);
    if (!_rectTransform) return;
    _rectTransform->SetAnchoredPosition3D(engine::Vector3::Zero());
    if (_image) engine::TweenFade(_image.Get(), 0.0f, 1.0f).SetEase(engine::Ease::InExpo);
    if (_text) engine::TweenFade(_text.Get(), 0.0f, 1.0f).SetEase(engine::Ease::InExpo);
    // Not on the stack, so the close at the end leaves the faded tip where it is until the next showing.
    engine::TweenAnchorPosY(_rectTransform.Get(), tipsPower > 0 ? 300.0f : -300.0f, 1.0f)
        .SetEase(engine::Ease::InExpo)
        .OnComplete([this] { ClosePanel(); });
}

void PowerTipsPanel::OnExit() { GetTransform()->SetLocalScale(engine::Vector3::Zero()); }

}  // namespace game
