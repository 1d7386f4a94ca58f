/*
 * Plays a money burst as two routines in a row: CreateItem pops pooled pictures out one by one,
 * then waitToFly sends them to the menu's counter. Each arrival pulses the counter's text through
 * TextTween. list_Item holds the pictures in use from their creation until ReleaseItems gives them
 * back, either at the end of the burst or when the component is disabled. The item count and the
 * money or gold choice have to be set before enabling, which starts the burst.
 */
#include "game/battle/AddMoneyTween.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "game/framework/core/TransformExtensions.h"
#include "game/framework/resources/SceneNodePool.h"
#include "game/menus/progression/UIMainPanel.h"

#include <cstddef>

namespace game {

void AddMoneyTween::OnEnable() { StartRoutine(CreateItem()); }

// A burst cut short (by its caller re-arming it, or by a scene change) gives its pictures back at once, so no
// picture stays marked in use in the pool or keeps a tween that would fight the next burst's.
void AddMoneyTween::OnDisable() { ReleaseItems(); }

engine::Routine AddMoneyTween::CreateItem()
{
    for (int i = 0; i < itemCount; ++i) {
        if (!item_Money) {
            engine::Log::Error("AddMoneyTween on '" + GetSceneObject()->GetName() +
                               "' has no item_Money; the burst shows no picture");
            // Leaves only the loop: waitToFly still runs with an empty list, so the object
            // deactivates itself after about 1.1 seconds.
            break;
        }
        engine::SceneObject* item = SceneNodePool::Instance()->CreateObject(item_Money.get(), GetTransform());
        // A pooled picture may still carry the transform of its last use, so it is reset before it
        // moves.
        TransformExtensions::InitTransformLocal(item->GetTransform());
        item->SetActive(true);
        list_Item.emplace_back(item);
        const float x = static_cast<float>(engine::Random::Range(-100, 100));
        const float y = static_cast<float>(engine::Random::Range(-100, 100));
        engine::TweenLocalPosition(item->GetTransform(), engine::Vector3(x, y, 0.0f), 0.2f);
        co_await engine::WaitForSeconds(0.04f);
    }
    StartRoutine(waitToFly());
}

engine::Routine AddMoneyTween::waitToFly()
{
    co_await engine::WaitForSeconds(0.1f);
    for (std::size_t i = 0; i < list_Item.size(); ++i) {
        engine::SceneObject* item = list_Item[i].Get();
        // Looked up for each picture, because the menu panel can go away during the burst. Without
        // it the picture stays where it is until the release.
        engine::Transform* icon = TargetIcon();
        if (item && icon) {
            // The flight can outlast this component, so the callback holds a Ref and does nothing
            // once it is empty.
            const engine::Ref<AddMoneyTween> self(this);
            engine::TweenPosition(item->GetTransform(), icon->GetPosition(), 0.5f)
                .SetEase(engine::Ease::InQuart)
                .OnComplete([self] {
                    if (AddMoneyTween* burst = self.Get()) burst->TextTween();
                });
        }
        co_await engine::WaitForSeconds(0.06f);
    }
    // The last flight began 0.06 seconds earlier, so its 0.5 seconds and the 0.2 second pulse are
    // over before the release.
    co_await engine::WaitForSeconds(1.0f);
    ReleaseItems();
    // Comes after the release, so the OnDisable it brings about finds an empty list.
    GetSceneObject()->SetActive(false);
}

void AddMoneyTween::TextTween()
{
    engine::Transform* text = TargetText();
    if (!text) return;
    engine::Ref<engine::Transform> target(text);
    // Both scales are absolute, so pulses do not add up when pictures arrive 0.06 seconds apart
    // and each pulse lasts 0.2.
    engine::TweenScale(text, 1.1f, 0.1f).OnComplete([target] {
        if (engine::Transform* t = target.Get()) engine::TweenScale(t, 1.0f, 0.1f);
    });
}

engine::Transform* AddMoneyTween::TargetIcon() const
{
    UIMainPanel* frame = UIMainPanel::Instance.Get();
    if (!frame) return nullptr;
    // The casts give both branches one type; only the component's transform is needed.
    engine::Component* icon = isMoney ? static_cast<engine::Component*>(frame->image_Money.Get())
                                      : static_cast<engine::Component*>(frame->image_Gold.Get());
    return icon ? icon->GetTransform() : nullptr;
}

engine::Transform* AddMoneyTween::TargetText() const
{
    UIMainPanel* frame = UIMainPanel::Instance.Get();
    if (!frame) return nullptr;
    engine::Component* text = isMoney ? static_cast<engine::Component*>(frame->text_Money.Get())
                                      : static_cast<engine::Component*>(frame->text_Gold.Get());
    return text ? text->GetTransform() : nullptr;
}

void AddMoneyTween::ReleaseItems()
{
    for (const engine::Ref<engine::SceneObject>& ref : list_Item)
        if (engine::SceneObject* item = ref.Get()) {
            // The tweens stop before the picture goes back, while it still belongs to this burst.
            engine::KillTweens(item->GetTransform(), false);
            item->SetActive(false);
        }
    list_Item.clear();
}

}  // namespace game
