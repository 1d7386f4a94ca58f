#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Vector3.h"

namespace game {

// The kill camera in the player's death object: one second after the death it looks for the killer and, when there is
// one, leaves the death object and follows it from behind and above until the player is revived.
class DeathCameraCtrl : public engine::Behaviour
{
public:
    engine::Ref<engine::SceneObject> _target;
    bool isFollowing = false;
    engine::Vector3 _offSet;
    engine::Vector3 _initPos;
    engine::Quaternion _initRot;
    engine::Ref<engine::Transform> _initParent;

    static constexpr float Behind = 2.0f;
    static constexpr float Above = 3.5f;

protected:
    void OnEnable() override;
    void LateUpdate() override;

private:
    engine::Routine Follow();
};

}  // namespace game
