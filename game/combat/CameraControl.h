#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Ref.h"
#include "engine/physics/CharacterController.h"

#include <string_view>

namespace engine {
class Camera;
class SceneObject;
}  // namespace engine

namespace game {

// Turns and walks the player's body: the rig's root yaws and walks on its character controller, the arms (camera
// and weapons) pitch. Reads the named axes "Mouse X"/"Mouse Y" (look, degrees per frame), "Horizontal"/"Vertical"
// (walk) and the button "Jump", so touch controls, keyboard and mouse, gamepad and scripted input drive it alike.
class CameraControl : public engine::Behaviour
{
public:
    static CameraControl* Instance() { return instance.Get(); }

    engine::Ref<engine::CharacterController> cc;
    engine::Ref<engine::SceneObject> arms;
    float currentXSpeed = 0.0f;
    float currentYSpeed = 0.0f;
    float maxXValue = 180.0f;
    float minXValue = -180.0f;
    float maxYValue = 80.0f;
    float minYValue = -80.0f;
    float recoverTime = 10.0f;  // smoothing rate of the look speeds, per second
    float rotSpeedScalar = 2.0f;
    float movementSpeed = 6.0f;
    engine::Quaternion lastX;  // recoil-recovery target of the root
    engine::Quaternion lastY;  // and of the arms
    float x_Input = 0.0f;
    float y_Input = 0.0f;
    float deltaTime = 0.0f;
    // Where the ground ray starts, from the root: the body's centre for a rig whose root stands at its feet.
    engine::Vector3 groundRayOrigin;

    static constexpr float JumpHeight = 1.2f;
    static constexpr float JumpSeconds = 0.3f;
    static constexpr float GroundRay = 1.2f;
    static constexpr float ExtraFall = 4.8f;  // m/s on top of the controller's gravity while airborne

    void InitRotate();
    void Recover();
    bool IsGrounded() const;
    // The player is turning the view: a look speed that is not (practically) zero.
    bool IsLooking() const;
    static float HFOV(const engine::Camera& camera);

    // Tuning-panel setters: the text is parsed as a number; a text that is not one changes nothing.
    bool SetRecoverSpeed(std::string_view text);
    bool SetMinXValue(std::string_view text);
    bool SetMaxXValue(std::string_view text);
    bool SetMinYValue(std::string_view text);
    bool SetMaxYValue(std::string_view text);
    bool SetMoveScale(std::string_view text);

    // Walking speed of a move-speed stat: 100..200 gives 6..7 m/s.
    static float MoveSpeedOf(float moveSpeedStat) { return (moveSpeedStat - 100.0f) / 100.0f + 6.0f; }
    // The look speed's factor for the settings' sensitivity (0..1): 1 at the first-run 0.5.
    static float SensitivityScale(float sensitivity);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    void Look(float dt);
    void Walk(float dt);
    static bool SetFromText(std::string_view text, float& field);

    static inline engine::Ref<CameraControl> instance;
};

}  // namespace game
