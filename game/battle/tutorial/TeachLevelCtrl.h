#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"

#include <string>
#include <vector>

namespace engine {
class LineRenderer;
class SceneObject;
}  // namespace engine

namespace game {

// The tutorial's steps: walk into a zone, turn, shoot the woken targets; three times, then the battle is won once
// every target is dead. Each step waits for the one before it, so turning early or re-entering a zone does nothing.
class TeachLevelCtrl : public engine::Behaviour
{
public:
    static TeachLevelCtrl* Instance() { return instance.Get(); }

    engine::Ref<engine::SceneObject> _player;
    std::vector<engine::Ref<engine::SceneObject>> _enemyList;  // the standing targets, inactive until woken
    engine::Ref<engine::SceneObject> _Bound1, _Bound2;
    engine::Ref<engine::LineRenderer> _line1, _line2, _line3;
    engine::Ref<engine::SceneObject> _BoundUp1, _BoundUp2, _BoundUp3;

    bool IsFinishFirst = false, IsFinishSecond = false, IsShoot1 = false, IsFinishThrid = false, IsFinishFour = false,
         IsShoot2 = false, IsFinishFive = false, IsFinishSix = false, IsFinished = false, IsFirst = true;

    static constexpr float FacingDegrees = 10.0f;
    static constexpr float BoundUpOpenY = -0.54f;
    static constexpr float BoundOpenY = -1.5f;

    void Teach1Show();
    void Teach2Show();
    void Teach3Show();
    void Teach4Show();
    void ShootTips(int id);
    void ShowEnemy(int count);
    // A dead target leaves the list.
    void RemoveEnemy(const engine::SceneObject& body);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    bool Facing(engine::Vector3 direction) const;
    static void ShowHint(const std::string& hint);
    static void Open(engine::SceneObject* barrier, float height);
    static void ScrollLine(engine::LineRenderer* line);
    // A turn step: once facing the direction, the step is done, its targets wake and its barrier opens.
    void Turn(bool& done, engine::Vector3 direction, const char* log, int tip,
              const engine::Ref<engine::SceneObject>& barrier);
    void NextZone(engine::SceneObject* bound, engine::LineRenderer* line);

    static inline engine::Ref<TeachLevelCtrl> instance;
};

}  // namespace game
