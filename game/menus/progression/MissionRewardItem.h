#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <vector>

namespace game {

// One of a mission's three chests: money, gold bars or a card, claimable by the mission's stars, paid once.
class MissionRewardItem : public engine::Behaviour
{
public:
    engine::Ref<engine::Image> _rewardImg;
    engine::Ref<engine::Text> _rewardCount;
    engine::Ref<engine::SceneObject> _aroundEffect;
    engine::Ref<engine::SceneObject> _aroundEffect2;
    engine::Ref<engine::SceneObject> _lockIcon;
    engine::Ref<engine::SceneObject> _unlockIcon;
    engine::Ref<engine::SceneObject> _receivedIcon;
    int _rewardIndex = 0;
    int _count = 0;
    bool _isLock = true;
    std::vector<bool>* _receivedList = nullptr;  // the mission's three flags in the save

    void Fresh(int index, int count, bool locked, std::vector<bool>& received);
    void PlayAroundTween();
    void HideAroundEffect();
    void GetMissionReward();

protected:
    void Start() override;

private:
    bool Claimed() const;
    void ShowIcons(bool lockIcon, bool unlockIcon, bool receivedIcon, float alpha);

    engine::Tween _aroundTween;
    engine::Tween _aroundTween2;
    bool started = false;
};

}  // namespace game
