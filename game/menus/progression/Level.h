#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/DateTime.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Vector3.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace game {

// One timed mission card: it starts its battle, then stays locked for 15 minutes from the start time kept in the
// save, counting down while it is shown.
class Level : public engine::Behaviour
{
public:
    engine::Ref<engine::SceneObject> _notUnlock;
    engine::Ref<engine::SceneObject> _lockBG;
    engine::Ref<engine::Text> _timerText;
    engine::Ref<engine::SceneObject> _unLock;
    engine::Ref<engine::SceneObject> _openImg;
    engine::Ref<engine::Button> _button;
    bool isUnlock = false;
    engine::DateTime _dtTime;
    engine::DateTime dt;
    engine::TimeSpan timeSpan;
    int dig = 15;
    int _missionID = 0;
    engine::Vector3 _lockPos;
    engine::Vector3 _unlockPos;

    // Card 0 the death match, 1 the defence, 2 the survival.
    void Init(int missionID);
    void UnlockMission();
    void LockMission();
    void Begin();

protected:
    void Start() override;
    void Update() override;

private:
    engine::DateTime UnlockTime() const { return _dtTime + engine::TimeSpan(0, dig, 0); }
    void ShowTimeLeft();
    void SetLockedLook(bool locked);
};

}  // namespace game
