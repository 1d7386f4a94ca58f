#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

// One of a stage's ten mission cards.
class MissionItem : public engine::Behaviour
{
public:
    engine::Ref<engine::SceneObject> _finish;   // face of an unlocked card
    engine::Ref<engine::SceneObject> _current;  // mark of the selected card
    engine::Ref<engine::SceneObject> _lock;
    engine::Ref<engine::Text> _missionText;
    engine::Color _unlockColor = engine::Color::White();
    engine::Color _LockColor{0.5f, 0.5f, 0.5f, 1.0f};
    int StageID = 0;
    int MissionID = 0;
    bool _isLock = false;
    engine::Ref<engine::Image> _img;

    void InitMission(int stage, int mission, bool locked);
    void SelectMission(bool selected);
    void MissionClick();

protected:
    void Start() override;
};

}  // namespace game
