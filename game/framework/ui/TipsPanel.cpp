/*
 * Plays a toast as two chained steps: OnEnter sets the text and slides the rectangle to y -500 in
 * one second, and the end of that slide runs FadeOut, which moves on to -450 while image and text
 * fade. The panel hides by a zero scale, so OnEnter has to restore both scale and opacity.
 */
#include "game/framework/ui/TipsPanel.h"

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITweens.h"
#include "game/framework/ui/TipParts.h"

namespace game {

void TipsPanel::Start() { tips::SetLayoutPosition(*this, engine::Vector3{0.0f, -750.0f, 0.0f}); }

void TipsPanel::OnEnter()
{
    if (!tipsTextAdd && tipsText) tipsTextAdd = tipsText->GetComponentInChildren<mTextAdd>(true);
    if (tipsTextAdd) tipsTextAdd->SetValue(tipsStr, "");
    tips::SetOpaque(*this);
    GetTransform()->SetLocalScale(engine::Vector3::One());
    // A fade-out still running from the last tip would dim the new one and then scale it to zero.
    for (engine::Tween* fade : {&twc1, &twc2, &twc3})
        if (fade->IsActive()) fade->Kill();
    // SetAutoKill(false) keeps the finished slide for this restart, with its ease and its FadeOut
    // callback.
    if (tw.IsActive()) {
        tw.Restart();
        return;
    }
    engine::RectTransform* rect = tips::RectOf(*this);
    if (!rect) return;
    tw = engine::TweenAnchorPosY(rect, -500.0f, 1.0f)
             .SetEase(engine::Ease::OutExpo)
             .SetUpdate(true)
             .SetAutoKill(false)
             .OnComplete([this] { FadeOut(); });
}

void TipsPanel::FadeOut()
{
    if (engine::Image* image = tips::ChildImage(*this)) twc1 = engine::TweenFade(image, 0.0f, 0.5f).SetUpdate(true);
    if (engine::Text* text = tips::ChildText(*this)) twc2 = engine::TweenFade(text, 0.0f, 0.5f).SetUpdate(true);
    twc3 = engine::TweenAnchorPosY(tips::RectOf(*this), -450.0f, 0.5f)
               .SetEase(engine::Ease::InExpo)
               .SetUpdate(true)
               .OnComplete([this] { GetTransform()->SetLocalScale(engine::Vector3::Zero()); });
}

void TipsPanel::OnExit() { GetTransform()->SetLocalScale(engine::Vector3::Zero()); }

}  // namespace game
