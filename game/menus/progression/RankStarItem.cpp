/*
 * Switches one star between lit and out, either at once or with an effect. Init looks up the child
 * objects, and until the lit star is known the show methods do nothing. Both animated paths end in
 * StarShowInit, which restores the resting scale and colour.
 */
#include "game/menus/progression/RankStarItem.h"

#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UITweens.h"
#include "game/framework/audio/AudioManager.h"

namespace game {

void RankStarItem::Init()
{
    if (engine::Transform* finished = GetTransform()->Find("Finished")) {
        _lightStar = finished->GetSceneObject();
        _lightImg = finished->GetSceneObject()->GetComponent<engine::Image>();
    }
    if (engine::Transform* effect = GetTransform()->Find("LightEffect"))
        _lightEffect = effect->GetSceneObject()->GetComponent<engine::ParticleSystem>();
    StarShowInit(false);
}

void RankStarItem::StarShowInit(bool active)
{
    engine::SceneObject* star = _lightStar.Get();
    if (!star) return;
    // Running tweens are killed before the reset; a fade still under way would otherwise go on
    // changing the star just set.
    engine::KillTweens(star->GetTransform(), false);
    if (engine::Image* image = _lightImg.Get()) {
        engine::KillTweens(image, false);
        image->color = engine::Color::White();
    }
    star->SetActive(active);
    star->GetTransform()->SetLocalScale(engine::Vector3::One());
}

void RankStarItem::StarShow(bool active)
{
    engine::SceneObject* star = _lightStar.Get();
    if (!star) return;
    if (active) {
        if (engine::ParticleSystem* burst = _lightEffect.Get()) {
            burst->GetSceneObject()->SetActive(true);
            burst->Play();
        }
        StarShowInit(true);
        AudioManager::Instance()->PlaySound(AudioType::citiao);
        return;
    }
    // The fade ends a quarter of a second later, when the item may be gone, so the callback holds
    // a Ref and checks it.
    const engine::Ref<RankStarItem> self(this);
    engine::TweenScale(star->GetTransform(), 1.2f, 0.25f);
    if (engine::Image* image = _lightImg.Get())
        engine::TweenFade(image, 0.0f, 0.25f).OnComplete([self] {
            // Resetting after the fade also brings back full opacity and scale 1 for the next
            // lighting.
            if (RankStarItem* item = self.Get()) item->StarShowInit(false);
        });
}

// A star fading out still counts as lit, because its object stays active until the fade completes.
bool RankStarItem::IsLit() const { return _lightStar && _lightStar->IsActiveSelf(); }

}  // namespace game
