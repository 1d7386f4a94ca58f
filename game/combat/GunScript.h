#pragma once
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Vector3.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "game/combat/GunNumbers.h"
#include "game/combat/WeaponScript.h"
#include "game/combat/WeaponStats.h"

#include <functional>
#include <memory>
#include <optional>
#include <string_view>

namespace game {

class GunData;

// One gun of the player in battle: aims, fires by the fire button (and by itself while the crosshair rests on an
// enemy), casts its shots from the main camera through the crosshair, delivers damage through HealthManager,
// kicks the view and hands the recovery to CameraControl, sways, reloads and strikes with the knife.
// Input: buttons "Fire1" (fire), "Fire2" (aim), "Fire3" (extra fire button), "Knife", "Reload"; axes "Mouse X",
// "Mouse Y", "Horizontal", "Vertical".
class GunScript : public WeaponScript
{
public:
    int UID = 1000;
    int id = 0;
    std::shared_ptr<WeaponStats> weaponStats;
    bool isAiming = false;
    bool isReloading = false;
    bool isEquiping = false;
    bool isUnEquiping = false;
    bool outOfAmmo = false;
    bool autoReload = true;
    engine::Ref<engine::Camera> gunSRCamera;
    engine::Ref<engine::Camera> gunCamera;
    float gunFovSpeed = 15.0f;
    float defaultGunFov = 40.0f;
    engine::Ref<engine::Camera> viewCamera;
    float viewFovSpeed = 15.0f;
    float defaultViewFov = 50.0f;
    bool gunFOVLerp = false;
    float gunFOV = 30.0f;
    bool viewFOVLerp = false;
    float viewFOV = 35.0f;
    bool weaponSway = true;
    float swayAmount = 0.02f;
    float maxSwayAmount = 0.06f;
    float swaySmoothValue = 4.0f;
    engine::Vector3 initialSwayPosition;
    int shotGunBulletNum = 8;
    float bulletSpawnPointMinRotation = -0.1f;
    float bulletSpawnPointMaxRotation = 0.1f;
    int BulletNumber = 0;
    int currentAmmo = 0;
    bool InfinitiAmmo = false;
    float autoReloadDelay = 0.6f;
    float headShotRatio = 3.0f;
    ShootType shootType = ShootType::AUTO;
    float lastFired = 0.0f;
    float fireRate = 1.0f;
    int shotMask = 0;
    int targetMask = 0;
    engine::Ref<engine::Transform> gunMuzzle;
    float bulletDamage = 0.0f;  // per bullet, per pellet for a shotgun
    float _gunAccuracy = 0.0f;
    bool _isAuToShooting = false;
    float _missTargetTimer = 0.0f;
    float _autoCheckTimer = 0.0f;
    float checkAimTimer = 0.0f;
    float m_PreSpeed = 0.0f;
    float m_Speed = 0.0f;
    float x_Range = 0.0f;
    float y_Range = 0.0f;
    float Max_X_Recoil = GunNumbers::MaxXRecoil;
    float Max_Y_Recoil = 0.3f;
    float Y_Recoil = 0.0f;
    float X_Recoil = 0.0f;

    static constexpr float KnifeDamage = 20.0f;
    static constexpr float KnifeReach = 3.0f;
    static constexpr float KnifePause = 0.5f;
    static constexpr float MissDistance = 500.0f;
    static constexpr float TracerSpeed = 100.0f;  // units a second of a tracer flying to what it hit

    void InitData();
    void FreshGunDamage();
    void Vibrate(long milliseconds);
    float GetClipLength(std::string_view clip) const;
    bool AnimationCheck(std::string_view animName) const;
    void DelayTimeAction(float time, std::function<void()> action);
    void SimulateRecoil();
    void KnifeAttack();
    void TakeDown() override;

    // The row of this gun: the first gun-table row named like its object; none when no row has the name.
    std::shared_ptr<GunData> FindRow() const;
    // One shot as the fire button makes it: a bullet spent, the cast, the vibration and the kick.
    void FireOnce();
    // Whether a reload, an empty magazine, a take-up or a put-away holds the trigger.
    bool IsBusy() const { return isReloading || outOfAmmo || isEquiping || isUnEquiping; }

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void LateUpdate() override;

private:
    struct ShotHit
    {
        engine::Vector3 direction;
        engine::Vector3 point;
        engine::Vector3 normal;
        bool organic = false;
        engine::Ref<engine::Collider> target;
    };

    void Aim(float dt);
    void RecoverRecoil();
    void AnimateMovement(float dt);
    void AimAssist(float dt);
    void CastShot();
    void PlayShotAnimation();
    void NormalFireRaycast();
    void ShotGunFire();
    void DoShot(const ShotHit& hit, bool playParticle);
    void ShowTracer(const ShotHit& hit);
    void ShowImpact(const ShotHit& hit);
    void DoKnife(const ShotHit& hit);
    void CheckisAimEnemy();
    void PlayAnimation(std::string_view state);
    void SetScopeActive(bool active);
    bool CanFireAgain() const;

    // A ray from the main camera through the crosshair, moved by (dx, dy) pixels; none without a main camera.
    std::optional<engine::Ray> CrossHairRay(float dx = 0.0f, float dy = 0.0f) const;
    std::optional<ShotHit> Cast(const engine::Ray& ray, float length) const;
    bool IsOrganic(const engine::Collider& collider) const;
    GunPropValue FinalValues() const;

    engine::Routine AutoShot();
    engine::Routine AutoReload();
    engine::Routine Reload();
    engine::Routine KnifeCheckDmg();
    engine::Routine DelayTimeActionRoutine(float time, std::function<void()> action);
    void FinishReload();

    engine::RoutineHandle autoReloadRoutine;
    mutable bool missingRowReported = false;
};

}  // namespace game
