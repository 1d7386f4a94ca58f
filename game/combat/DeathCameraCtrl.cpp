/*
 * Runs the kill camera. Enabling it saves the transform's parent and local pose, makes this object
 * the play camera and starts the routine that picks the killer. From then on the routine handles
 * the hand-over and the end, while LateUpdate places the camera in each frame where isFollowing is
 * set.
 */
#include "game/combat/DeathCameraCtrl.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/combat/BattleLink.h"

namespace game {

using engine::Vector3;

void DeathCameraCtrl::OnEnable()
{
    engine::Transform* t = GetTransform();
    _initParent = t->GetParent();
    _initPos = t->GetLocalPosition();
    _initRot = t->GetLocalRotation();
    _offSet = {0.0f, 1.5f, -1.0f};
    isFollowing = false;
    BattleLink::Get().SetPlayMainCamera(GetSceneObject());
    StartRoutine(Follow());
}

engine::Routine DeathCameraCtrl::Follow()
{
    co_await engine::WaitForSeconds(1.0f);
    BattleLink& battle = BattleLink::Get();
    engine::SceneObject* killer = battle.GetKillPlayerEnemy();
    engine::Log::Info("修改相机位置：" + (killer ? killer->GetName() : std::string()));
    if (!killer) {
        battle.SetPlayMainCamera(battle.GetPlayerViewCamera());
        co_return;
    }
    _target = killer;
    GetTransform()->SetParent(nullptr, true);
    isFollowing = true;
    const auto revived = [&battle] { return battle.IsRevived(); };
    co_await engine::WaitUntil(revived);
    // A battle that has finished by the time of the revival keeps this object as the play camera.
    if (battle.IsGameFinished()) co_return;
    engine::Destroy(GetSceneObject());
    battle.SetPlayMainCamera(battle.GetPlayerViewCamera());
}

void DeathCameraCtrl::LateUpdate()
{
    if (!isFollowing) return;
    engine::Transform* t = GetTransform();
    // A killer that no longer exists sends the camera back to its saved parent and pose.
    if (!_target) {
        t->SetParent(_initParent.Get(), false);
        t->SetLocalPosition(_initPos);
        t->SetLocalRotation(_initRot);
        return;
    }
    const engine::Transform* target = _target->GetTransform();
    // A killer at (10, 0, 5) facing +Z puts the camera at (10, 3.5, 3), looking at (10, 1, 5).
    t->SetPosition(target->GetPosition() - target->GetForward() * Behind + Vector3::Up() * Above);
    t->LookAt(target->GetPosition() + Vector3::Up());
}

}  // namespace game
