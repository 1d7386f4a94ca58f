#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"

#include <memory>

namespace game {

class EquipData;

// A reward slot of the arena, one per round: locked, the round's equipment with a blinking hint, or received.
class FightRewardItem : public engine::Behaviour
{
public:
    engine::Ref<engine::Image> _rewardImg;
    engine::Ref<engine::SceneObject> _received;
    engine::Ref<engine::Image> _tip;
    std::shared_ptr<engine::Sprite> _defaultSprite;  // the locked look, remembered when the slot wakes

    void ShowReward(const EquipData& equip);
    void ShowLock();
    void ShowReceived();
    bool IsLocked() const;
    bool IsReceived() const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void StopBlink();

    engine::Tween blink;
    bool remembered = false;
};

}  // namespace game
