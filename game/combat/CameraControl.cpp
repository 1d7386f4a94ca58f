/*
 * Drives the first-person rig from mouse and keyboard. Update sets the cursor lock, smooths the
 * mouse into look speeds, then calls Look and Walk; disabled control stops all of that, while a
 * frozen weapon holder stops only walking. Yaw turns the root and pitch turns the arms, so walking
 * follows the root's heading and ignores looking up or down. InitRotate stores a pose that Recover
 * eases back to.
 */
#include "game/combat/CameraControl.h"

#include "engine/core/Format.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Cursor.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/tween/TransformTweens.h"
#include "game/combat/BattleLink.h"
#include "game/combat/WeaponManager.h"
#include "game/framework/core/AnimatorUtil.h"
#include "game/framework/save/SaveData.h"

#include <cmath>
#include <string>

namespace game {

using engine::Input;
using engine::Mathf;
using engine::Vector3;

namespace {
// Look speeds decay toward zero by smoothing and would end on a denormal rather than at zero.
constexpr float StillLook = 1e-4f;
}  // namespace

void CameraControl::Awake() { instance = this; }

void CameraControl::Start()
{
    // These assignments replace earlier values, so SetMinXValue, SetMaxXValue and SetMoveScale
    // last only when called after Start.
    maxXValue = 180.0f;
    minXValue = -180.0f;
    rotSpeedScalar = 2.0f;
    InitRotate();
}

void CameraControl::InitRotate()
{
    if (arms) lastY = arms->GetTransform()->GetRotation();
    lastX = GetTransform()->GetRotation();
}

// Moves one step towards the pose InitRotate stored, so it must be called repeatedly. At 60 frames
// a second t is about 0.083, which closes some 8 percent of the remaining angle per call.
void CameraControl::Recover()
{
    const float t = 5.0f * engine::Time::DeltaTime();
    if (arms) {
        engine::Transform* a = arms->GetTransform();
        a->SetRotation(engine::Quaternion::Slerp(a->GetRotation(), lastY, t));
    }
    engine::Transform* root = GetTransform();
    root->SetRotation(engine::Quaternion::Slerp(root->GetRotation(), lastX, t));
}

bool CameraControl::IsLooking() const
{
    return Mathf::Abs(currentXSpeed) > StillLook || Mathf::Abs(currentYSpeed) > StillLook;
}

bool CameraControl::IsGrounded() const
{
    const engine::Transform* root = GetTransform();
    // Never the rig's own body, wherever the physics world last saw it.
    const int own = GetSceneObject()->GetLayer();
    // A rig on layer 8 has bit 8 cleared from the mask. On layer 0 the mask stays whole, since
    // clearing that bit would also hide everything else on the default layer.
    const int mask = engine::LayerMask::DefaultRaycastLayers & (own == 0 ? ~0 : ~(1 << own));
    if (engine::Physics::Raycast(root->TransformPoint(groundRayOrigin), -root->GetUp(), GroundRay, mask)) return true;
    // The controller's own contact test covers cases the short centre ray misses, such as standing
    // on an edge.
    return cc && cc->IsGrounded();
}

// Converts the vertical field of view through the tangent, as the angle does not scale linearly
// with aspect. For example, 60 degrees at 16:9 gives about 91.5.
float CameraControl::HFOV(const engine::Camera& camera)
{
    const float halfV = camera.fieldOfView * 0.5f * Mathf::Deg2Rad;
    return 2.0f * std::atan(std::tan(halfV) * camera.GetAspect()) * Mathf::Rad2Deg;
}

// Update no longer runs once disabled, so the cursor must be released here.
void CameraControl::OnDisable() { engine::Cursor::SetLockState(engine::CursorLockMode::None); }

void CameraControl::Update()
{
    // The mouse looks while the player has control and points at panels otherwise.
    const bool disabled = BattleLink::Get().IsControlDisabled();
    engine::Cursor::SetLockState(disabled ? engine::CursorLockMode::None : engine::CursorLockMode::Locked);
    if (disabled) return;
    const float dt = engine::Time::DeltaTime();
    // Mouse movement is divided by the frame time to give a speed, and Look multiplies by it
    // again. A frame time of 0 divides by 1 instead; smoothing is then 0, so the speeds keep their
    // values.
    deltaTime = dt == 0.0f ? 1.0f : dt;
    const float smoothing = Mathf::Clamp01(recoverTime * dt);
    currentXSpeed = Mathf::Lerp(currentXSpeed, Input::GetAxis("Mouse X") / deltaTime, smoothing);
    currentYSpeed = Mathf::Lerp(currentYSpeed, Input::GetAxis("Mouse Y") / deltaTime, smoothing);
    Look(dt);
    if (WeaponManager* holder = WeaponManager::Instance(); holder && holder->_isFreezed) return;
    Walk(dt);
}

float CameraControl::SensitivityScale(float sensitivity)
{
    // The settings slider's middle (the first-run 0.5) keeps the rig's own speed; its ends slow the look to a fifth
    // or speed it up almost twice, never to a standstill.
    return 0.2f + 1.6f * Mathf::Clamp01(sensitivity);
}

void CameraControl::Look(float dt)
{
    // With the scalar of 2 set in Start, a sensitivity of 0 gives 0.4, 0.5 gives 2 and 1 gives
    // 3.6.
    const float speed = rotSpeedScalar * SensitivityScale(SaveData::Instance().SystemData.SensitivityValue);
    const float yaw = dt * currentXSpeed * speed;
    engine::Log::Info("旋转值：" + engine::format::General(yaw) + " 输入参数：" +
                      engine::format::General(currentXSpeed) + " 速度：" + engine::format::General(speed));
    engine::Transform* root = GetTransform();
    root->Rotate(Vector3::Up(), yaw, engine::Space::World);
    engine::Transform* a = arms ? arms->GetTransform() : nullptr;
    // Turning about the left axis makes a positive vertical speed tilt the view up.
    if (a) a->Rotate(Vector3::Left(), dt * currentYSpeed * speed, engine::Space::Self);

    // The yaw is limited after the turn, and the root's own pitch is written as 0 because pitch
    // belongs to the arms.
    const Vector3 local = root->GetLocalEulerAngles();
    const float clampedYaw = Mathf::Clamp(AnimatorUtil::ClampAngle(local.y), minXValue, maxXValue);
    root->SetLocalEulerAngles({0.0f, clampedYaw, local.z});
    // The local write keeps roll, so this second one clears it in world space.
    const Vector3 world = root->GetEulerAngles();
    root->SetEulerAngles({world.x, world.y, 0.0f});
    if (a) {
        const float pitch = Mathf::Clamp(AnimatorUtil::ClampAngle(a->GetLocalEulerAngles().x), minYValue, maxYValue);
        a->SetLocalEulerAngles({pitch, 0.0f, 0.0f});
    }
}

void CameraControl::Walk(float dt)
{
    engine::Transform* root = GetTransform();
    if (Input::GetButtonDown("Jump")) {
        if (!IsGrounded()) return;
        // The jump is a tween to a height fixed at take-off, quick at first and slowing towards
        // the top.
        engine::TweenPositionY(root, root->GetPosition().y + JumpHeight, JumpSeconds).SetEase(engine::Ease::OutCirc);
    }
    x_Input = Input::GetAxis("Horizontal");
    y_Input = Input::GetAxisRaw("Vertical");
    if (!cc) return;
    // SimpleMove takes a speed, so no frame time appears here; Move below takes a distance and
    // needs it.
    cc->SimpleMove((root->GetForward() * y_Input + root->GetRight() * x_Input) * movementSpeed);
    if (!IsGrounded()) cc->Move(Vector3::Down() * (ExtraFall * dt));
}

// Text that does not parse is logged and leaves the field as it was. A parsed number is stored
// without a range check.
bool CameraControl::SetFromText(std::string_view text, float& field)
{
    const auto value = engine::format::ParseFloat(text);
    if (!value) {
        engine::Log::Error("not a number: " + std::string(text));
        return false;
    }
    field = *value;
    return true;
}

bool CameraControl::SetRecoverSpeed(std::string_view text) { return SetFromText(text, recoverTime); }
bool CameraControl::SetMinXValue(std::string_view text) { return SetFromText(text, minXValue); }
bool CameraControl::SetMaxXValue(std::string_view text) { return SetFromText(text, maxXValue); }
bool CameraControl::SetMinYValue(std::string_view text) { return SetFromText(text, minYValue); }
bool CameraControl::SetMaxYValue(std::string_view text) { return SetFromText(text, maxYValue); }
bool CameraControl::SetMoveScale(std::string_view text) { return SetFromText(text, rotSpeedScalar); }

}  // namespace game
