/*
 * Drives the gun in the player's hands. Update reads the buttons and runs aiming, reloading, the
 * knife and the shots; a shot goes from FireOnce through CastShot to DoShot, which draws the
 * tracer and then either deals damage or leaves an impact. Aim runs first in the frame, so the
 * shots after it see the current isAiming. Shots and stabs share lastFired as their cooldown, and
 * the equip, reload and unequip flags are shared between Update and the timed routines that clear
 * them.
 */
#include "game/combat/GunScript.h"

#include "engine/ai/BehaviorTree.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/platform/DeviceBridge.h"
#include "engine/platform/PlatformServices.h"
#include "engine/render/TrailRenderer.h"
#include "engine/tween/TransformTweens.h"
#include "game/battle/BattleDataModel.h"
#include "game/battle/GameManager.h"
#include "game/combat/BattleLink.h"
#include "game/combat/CameraControl.h"
#include "game/combat/GravityMove.h"
#include "game/combat/HealthManager.h"
#include "game/combat/WeaponManager.h"
#include "game/enemies/MonsterAgent.h"
#include "game/framework/audio/AudioManager.h"
#include "game/framework/core/AnimatorUtil.h"
#include "game/framework/data/GunData.h"
#include "game/framework/resources/SceneNodePool.h"
#include "game/framework/save/SaveData.h"
#include "game/framework/state/MediumManager.h"

#include <algorithm>
#include <array>

namespace game {

using engine::Input;
using engine::Mathf;
using engine::Vector3;

namespace {

float Now() { return engine::Time::TimeSinceStart(); }

void PlayImpactSound(Vector3 at)
{
    // The pick is an offset from shootother0, so the other impact sounds have to follow it
    // directly in AudioType.
    const auto sound = AudioType(int(AudioType::shootother0) + engine::Random::Range(0, 3));
    AudioManager::Instance()->PlaySound(sound, at, 1.0f);
}

engine::Transform* EffectParent()
{
    // Null when the scene has no such object; ShowImpact then passes null on as the parent.
    engine::SceneObject* pools = engine::SceneObject::Find("Pools/ParticlePools");
    return pools ? pools->GetTransform() : nullptr;
}

// The defaults of a gun whose row is missing: an ordinary rifle.
GunPropValue FallbackValues()
{
    GunPropValue v;
    v.firepower = 250.0f;
    v.ammunition = 30;
    v.shotRate = 0.1f;
    v.recoil = 0.5f;
    return v;
}

}  // namespace

void GunScript::Awake() { animator = GetSceneObject()->GetComponent<engine::Animator>(); }

void GunScript::Start()
{
    // The rest position that LateUpdate sways around, read before any sway has moved the gun.
    initialSwayPosition = GetTransform()->GetLocalPosition();
    InitData();
}

void GunScript::InitData()
{
    _isAuToShooting = false;
    isReloading = false;
    isUnEquiping = false;
    outOfAmmo = false;
    // No timer is started here: the one from OnEnable clears this flag when the TakeUp clip is
    // over.
    isEquiping = true;
    const GunPropValue v = FinalValues();
    BulletNumber = currentAmmo = v.ammunition;
    fireRate = 1.0f / v.shotRate;
}

std::shared_ptr<GunData> GunScript::FindRow() const
{
    const auto& rows = MediumManager::Instance()->m_gunDatas;
    const std::string& name = GetSceneObject()->GetName();
    // The object's name is the key, so it has to equal GunName exactly; an object renamed at run
    // time finds no row.
    const auto row = std::find_if(rows.begin(), rows.end(), [&](const auto& r) { return r && r->GunName == name; });
    return row == rows.end() ? nullptr : *row;
}

// Looks in three places in turn: the defaults when there is no row, the manager's final values for
// a gun in the save, and otherwise the bare table row.
GunPropValue GunScript::FinalValues() const
{
    const auto row = FindRow();
    if (!row) {
        // FinalValues runs again on each refresh, so the flag limits the error to one line per
        // gun.
        if (!missingRowReported)
            engine::Log::Error("no gun row named " + GetSceneObject()->GetName() + ": the gun takes the defaults");
        missingRowReported = true;
        return FallbackValues();
    }
    const auto& owned = SaveData::Instance().SaveGunDataDic;
    if (owned && owned->contains(row->ID)) return MediumManager::Instance()->GetGunFinalPropValueByID(row->ID);
    // A gun the save does not hold (a test range, a developer pick) fights with its table values.
    GunPropValue v;
    v.firepower = row->Firepower;
    v.ammunition = row->Ammunition;
    v.criticalStrike = row->CriticalStrike;
    v.accuracy = row->Accuracy;
    v.shotRate = row->ShotSpeed;
    v.recoil = row->Recoil;
    return v;
}

void GunScript::OnEnable()
{
    // TakeDown leaves isUnEquiping set; without this reset a gun drawn again could not reload.
    isUnEquiping = false;
    isReloading = false;
    isEquiping = true;
    // The gun counts as being equipped for exactly the length of the TakeUp clip, which holds back
    // reloads until then.
    DelayTimeAction(GetClipLength("TakeUp"), [this] { isEquiping = false; });
    SetScopeActive(true);
    FreshGunDamage();
}

void GunScript::OnDisable() { SetScopeActive(false); }

void GunScript::SetScopeActive(bool active)
{
    // Only a gun of type SR with a scope camera assigned is affected; for others the call does
    // nothing.
    if (weaponStats && weaponStats->weaponType == WeaponType::SR && gunSRCamera)
        gunSRCamera->GetSceneObject()->SetActive(active);
}

void GunScript::FreshGunDamage()
{
    _isAuToShooting = false;
    // The battle's bonus is added to the stats before the conversion, so it also shapes recoil,
    // delay and fire rate.
    const GunPropValue v = FinalValues() + BattleLink::Get().GetBattleData().GetChickenAddGunPropValue();
    const GunNumbers n = GunNumbers::From(v, weaponStats ? weaponStats->weaponType : WeaponType::NONE);
    // This is the magazine's size only. currentAmmo is left as it is, so a larger magazine fills
    // at the next reload.
    BulletNumber = n.magazine;
    fireRate = n.fireRate;
    bulletDamage = n.bulletDamage;
    Max_Y_Recoil = n.maxYRecoil;
    headShotRatio = n.headShotRatio;
    _gunAccuracy = n.gunAccuracy;
    Y_Recoil = n.yRecoil;
    X_Recoil = n.xRecoil;
    using engine::format::General;
    engine::Log::Info("当前枪的基础值：" + General(v.recoil));
    engine::Log::Info("当前枪的精准值：" + General(v.accuracy));
    engine::Log::Info("武器暴击伤害比例：" + General(headShotRatio));
    engine::Log::Info("武器精准度：Y=" + General(Y_Recoil) + " X=" + General(X_Recoil));
    engine::Log::Info(GetSceneObject()->GetName() + "玩家当前子弹伤害：" + General(bulletDamage));
}

void GunScript::Vibrate(long milliseconds)
{
    const std::array<long, 4> pattern{0, milliseconds, 0, 0};
    engine::PlatformServices::Get().GetDevice().Vibrate(pattern);
}

float GunScript::GetClipLength(std::string_view clip) const
{
    return AnimatorUtil::GetClipLength(animator.Get(), clip);
}

bool GunScript::AnimationCheck(std::string_view animName) const
{
    return animator && animator->GetCurrentAnimatorStateInfo(0).IsName(animName);
}

void GunScript::DelayTimeAction(float time, std::function<void()> action)
{
    StartRoutine(DelayTimeActionRoutine(time, std::move(action)));
}

// The action is taken by value so that it lives in the coroutine's frame across the wait; a
// reference could be dangling by the time it is called.
engine::Routine GunScript::DelayTimeActionRoutine(float time, std::function<void()> action)
{
    co_await engine::WaitForSeconds(time);
    action();
}

void GunScript::PlayAnimation(std::string_view state)
{
    // Start time 0 replays a state from its beginning even while it is still running, so each shot
    // of a burst is visible.
    if (animator) animator->Play(state, 0, 0.0f);
}

// fireRate is in shots per second: at 10, more than 0.1 s must have passed. A stab sets lastFired
// too and so delays the next shot.
bool GunScript::CanFireAgain() const { return Now() - lastFired > 1.0f / fireRate; }

void GunScript::Update()
{
    const float dt = engine::Time::DeltaTime();
    if (BattleLink::Get().IsControlDisabled()) {
        // The early return skips AnimateMovement, so the walk animation has to be stopped here or
        // it would keep its last speed.
        if (animator) animator->SetFloat("MoveSpeed", 0.0f);
        return;
    }
    Aim(dt);
    if (currentAmmo <= 0) {
        outOfAmmo = true;
        // AutoReload raises isReloading as its first step, which keeps the following frames from
        // starting another one.
        if (autoReload && !isReloading && !isEquiping && !isUnEquiping) autoReloadRoutine = StartRoutine(AutoReload());
    }
    if (Input::GetButtonDown("Knife") && !IsBusy() && Now() - lastFired > KnifePause) KnifeAttack();
    // Refused on a full magazine as well as during an equip, unequip or running reload.
    if (Input::GetButtonDown("Reload") && currentAmmo < BulletNumber && !isReloading && !isEquiping && !isUnEquiping)
        StartRoutine(Reload());
    // Placed ahead of the shots below, so it runs before their recoil moves the view.
    if (Input::GetButtonDown("Fire1"))
        if (CameraControl* look = CameraControl::Instance()) look->InitRotate();
    // ShootModeAuto set to true means manual fire here: aim assist is off and Fire3 shoots. Fire1
    // shoots in both modes.
    const bool manualMode = SaveData::Instance().ShootModeAuto;
    if (!manualMode && !IsBusy()) AimAssist(dt);
    if (Input::GetButton("Fire3") && !IsBusy() && CanFireAgain() && manualMode) FireOnce();
    // With both buttons held in AUTO, the Fire3 shot has just set lastFired, so this one has to
    // wait for the cooldown.
    if (Input::GetButton("Fire1") && !IsBusy() && CanFireAgain()) FireOnce();
    // Guns of one shot per second or slower recover even while Fire1 is held; faster ones only
    // once it is released.
    if (fireRate <= 1.0f || !Input::GetButton("Fire1")) RecoverRecoil();
    AnimateMovement(dt);
    // Enemies are told about being aimed at once a second at most, and not in the teaching level.
    if (!GameManager::Instance()->IsTeachLevel) {
        checkAimTimer += dt;
        if (checkAimTimer >= 1.0f) {
            checkAimTimer = 0.0f;
            CheckisAimEnemy();
        }
    }
}

void GunScript::Aim(float dt)
{
    isAiming = Input::GetButton("Fire2") && !isReloading;
    WeaponManager* holder = WeaponManager::Instance();
    if (holder && holder->CrossHair) holder->CrossHair->SetEnabled(!isAiming);
    // Aiming cuts the look speed to a quarter, 0.5 against 2.
    if (CameraControl* look = CameraControl::Instance()) look->rotSpeedScalar = isAiming ? 0.5f : 2.0f;
    const float gunTarget = isAiming ? gunFOV : defaultGunFov;
    const float viewTarget = isAiming ? viewFOV : defaultViewFov;
    // Covers a share of the remaining gap each frame, so the zoom slows as it arrives: a speed of
    // 10 at 0.02 s closes a fifth of it.
    if (gunFOVLerp && gunCamera)
        gunCamera->fieldOfView = Mathf::Lerp(gunCamera->fieldOfView, gunTarget, gunFovSpeed * dt);
    if (viewFOVLerp && viewCamera)
        viewCamera->fieldOfView = Mathf::Lerp(viewCamera->fieldOfView, viewTarget, viewFovSpeed * dt);
    if (!animator) return;
    if (!isAiming) {
        const auto state = animator->GetCurrentAnimatorStateInfo(0);
        if (state.IsName("Aim") && state.normalizedTime < 1.0f) {
            engine::Log::Info(engine::format::General(state.normalizedTime));
            // Starts Back at the mirrored point: an Aim abandoned at 0.3 enters Back at 0.7, so
            // only the last 0.3 is played.
            animator->Play("Back", 0, 1.0f - state.normalizedTime);
        }
    }
    animator->SetBool("Aim", isAiming);
}

void GunScript::FireOnce()
{
    if (currentAmmo <= 0) return;  // two fire buttons in one frame never spend a bullet that is not there
    currentAmmo -= 1;
    CastShot();
    Vibrate(20);
    // Recoil comes after the cast, so the bullet goes where the crosshair was before the kick.
    SimulateRecoil();
}

void GunScript::RecoverRecoil()
{
    CameraControl* look = CameraControl::Instance();
    if (!look) return;
    // While the player is turning the view Recover is not called, so recovery does not pull
    // against the player's own movement.
    if (look->IsLooking())
        look->InitRotate();
    else
        look->Recover();
}

void GunScript::AnimateMovement(float dt)
{
    // The larger axis counts and not the sum, so walking diagonally at (1, 1) still gives 1.
    const float m = std::max(Mathf::Abs(Input::GetAxisRaw("Horizontal")), Mathf::Abs(Input::GetAxisRaw("Vertical")));
    m_PreSpeed = Mathf::Lerp(m_PreSpeed, m, dt * 10.0f);
    m_Speed = m_PreSpeed;
    if (animator) animator->SetFloat("MoveSpeed", m_PreSpeed);
}

void GunScript::AimAssist(float dt)
{
    _autoCheckTimer += dt;
    // Limits the crosshair cast to one per 0.05 s; the frames between only add up time.
    if (_autoCheckTimer < 0.05f) return;
    if (const auto ray = CrossHairRay())
        if (const auto hit = Cast(*ray, Mathf::Infinity)) {
            if (hit->organic) {
                _missTargetTimer = 0.0f;
                if (!_isAuToShooting) {
                    // Raised before the routine starts, so the next checks on the same target do
                    // not start another.
                    _isAuToShooting = true;
                    StartRoutine(AutoShot());
                }
            } else {
                _missTargetTimer += dt;
                if (_missTargetTimer > 0.2f) _isAuToShooting = false;
            }
        }
    _autoCheckTimer = 0.0f;
}

engine::Routine GunScript::AutoShot()
{
    // The reaction delay of the gun. If the flag is down when it ends, the routine leaves without
    // a shot.
    co_await engine::WaitForSeconds(_gunAccuracy);
    for (;;) {
        // A frozen or stopped gun (component disabled) stops firing by itself too.
        if (SaveData::Instance().ShootModeAuto || !_isAuToShooting || BattleLink::Get().IsGameFinished() || IsBusy() ||
            !IsEnabled()) {
            _isAuToShooting = false;
            co_return;
        }
        // The loop turns once per frame and the cooldown decides which of those turns fire.
        if (CanFireAgain()) FireOnce();
        co_await engine::NextFrame();
    }
}

// Gives the ray through the crosshair, shifted by dx and dy in pixels, or nothing when there is no
// main camera. The middle of the screen stands in for a missing crosshair.
std::optional<engine::Ray> GunScript::CrossHairRay(float dx, float dy) const
{
    const engine::Camera* camera = engine::Camera::GetMain();
    if (!camera) return std::nullopt;
    Vector3 point(float(camera->GetPixelWidth()) * 0.5f, float(camera->GetPixelHeight()) * 0.5f, 0.0f);
    if (WeaponManager* holder = WeaponManager::Instance(); holder && holder->CrossHair)
        point = holder->CrossHair->GetTransform()->GetPosition();
    return camera->ScreenPointToRay({point.x + dx, point.y + dy, 0.0f});
}

bool GunScript::IsOrganic(const engine::Collider& collider) const
{
    // The layer is read from the root, so a limb on another layer still counts by its body. Layer
    // 9 is a target when bit 9 of targetMask is set.
    const int layer = collider.GetTransform()->GetRoot()->GetSceneObject()->GetLayer();
    return ((targetMask >> layer) & 1) != 0;
}

std::optional<GunScript::ShotHit> GunScript::Cast(const engine::Ray& ray, float length) const
{
    // shotMask decides what stops a shot; targetMask, through IsOrganic, decides whether the thing
    // hit is a target.
    const auto hit = engine::Physics::Raycast(ray, length, shotMask);
    if (!hit || !hit->collider) return std::nullopt;
    return ShotHit{ray.direction, hit->point, hit->normal, IsOrganic(*hit->collider), hit->collider};
}

void GunScript::PlayShotAnimation()
{
    lastFired = Now();
    PlayAnimation(isAiming ? "AimShoot" : "Shoot");
}

void GunScript::CastShot()
{
    // AUTO plays the animation and fires whether or not anything is hit, RAYCAST does both only on
    // a hit, and RELEASE does nothing.
    switch (shootType) {
    case ShootType::AUTO:
        PlayShotAnimation();
        if (weaponStats && weaponStats->weaponType == WeaponType::SHOTGUN)
            ShotGunFire();
        else
            NormalFireRaycast();
        break;
    case ShootType::RAYCAST:
        if (const auto ray = CrossHairRay())
            if (const auto hit = Cast(*ray, Mathf::Infinity)) {
                PlayShotAnimation();
                DoShot(*hit, true);
            }
        break;
    case ShootType::RELEASE:
        break;
    }
}

void GunScript::NormalFireRaycast()
{
    const auto ray = CrossHairRay();
    if (!ray) return;
    // A miss becomes a hit with no target and an end point at MissDistance, so the tracer still
    // has somewhere to fly.
    DoShot(Cast(*ray, Mathf::Infinity).value_or(ShotHit{ray->direction, ray->GetPoint(MissDistance), {}, false, {}}),
           true);
}

void GunScript::ShotGunFire()
{
    if (shotGunBulletNum <= 0) return;
    // Every pellet starts from the same crosshair ray: nothing moves between them.
    const auto ray = CrossHairRay();
    if (!ray) return;
    for (int i = 0; i < shotGunBulletNum; ++i) {
        engine::Ray pellet = *ray;
        // Pellet 0 keeps the exact crosshair ray and is the only one to show the muzzle flash; the
        // others are spread at random.
        if (i > 0) {
            const float a = engine::Random::Range(bulletSpawnPointMinRotation, bulletSpawnPointMaxRotation);
            const float b = engine::Random::Range(bulletSpawnPointMinRotation, bulletSpawnPointMaxRotation);
            pellet = engine::Ray(ray->origin, ray->direction + Vector3(a, b, 0.0f));
        }
        DoShot(Cast(pellet, Mathf::Infinity)
                   .value_or(ShotHit{pellet.direction, pellet.GetPoint(MissDistance), {}, false, {}}),
               i == 0);
    }
}

void GunScript::DoShot(const ShotHit& hit, bool playParticle)
{
    WeaponManager* holder = WeaponManager::Instance();
    if (holder) holder->CrossHairUp();
    SceneNodePool* pool = SceneNodePool::Instance();
    if (playParticle && weaponStats && weaponStats->muzzleFlash && gunMuzzle) {
        engine::SceneObject* flash = pool->CreateObject(weaponStats->muzzleFlash.get(), gunMuzzle.Get());
        flash->GetTransform()->SetLocalPosition(Vector3::Zero());
        flash->GetTransform()->SetLocalRotation(engine::Quaternion::Euler(0.0f, 0.0f, -90.0f));
        pool->CloseSceneNodeDelay(flash, 0.1f);
    }
    // Drawn before the target test, because misses need a tracer too.
    ShowTracer(hit);
    if (!hit.target) return;
    if (hit.organic) {
        if (holder) holder->CrossHairChangeColor();
        if (HealthManager* receiver = HealthManager::FindOn(hit.target->GetSceneObject()))
            receiver->TakeDamage(UID, hit.point, hit.direction, bulletDamage, hit.target.Get(), GetSceneObject(),
                                 headShotRatio);
        // Targets take damage but get no bullet hole, sparks or impact sound.
        return;
    }
    ShowImpact(hit);
}

void GunScript::ShowTracer(const ShotHit& hit)
{
    if (!weaponStats || !weaponStats->shot) return;
    SceneNodePool* pool = SceneNodePool::Instance();
    const Vector3 from = gunMuzzle ? gunMuzzle->GetPosition() : GetTransform()->GetPosition();
    engine::SceneObject* tracer =
        pool->CreateObject(weaponStats->shot.get(), from, engine::Quaternion::LookRotation(hit.direction));
    // Holds a Ref and not a pointer, since the tracer may be gone when the flight ends. The trail
    // is cleared before the object returns to the pool, so that no old streak shows on its next
    // use.
    const auto clearTrail = [ref = engine::Ref<engine::SceneObject>(tracer)] {
        if (!ref) return;
        engine::Transform* t = ref->GetTransform();
        if (t->GetChildCount() > 0)
            if (auto* trail = t->GetChild(0)->GetSceneObject()->GetComponent<engine::TrailRenderer>()) trail->Clear();
        SceneNodePool::Instance()->CloseSceneNodeImmediately(ref.Get());
    };
    if (hit.target) {
        const float distance = Vector3::Distance(GetTransform()->GetPosition(), hit.point);
        // Dividing by the speed makes near and far hits look equally fast: at a speed of 300, a
        // distance of 60 takes 0.2 s.
        engine::TweenPosition(tracer->GetTransform(), hit.point, distance / TracerSpeed)
            .SetEase(engine::Ease::Linear)
            .OnComplete(clearTrail);
        return;
    }
    if (auto* fly = tracer->GetComponent<GravityMove>()) {
        // UpdateDirection reads targetPos, so this comes first; enabling comes last, once the
        // direction is known.
        fly->targetPos = hit.point;
        fly->UpdateDirection();
        fly->SetEnabled(true);
    }
    // A miss has no arrival to wait for, so the tracer is taken back after a fixed second.
    DelayTimeAction(1.0f, clearTrail);
}

void GunScript::ShowImpact(const ShotHit& hit)
{
    SceneNodePool* pool = SceneNodePool::Instance();
    engine::Transform* parent = EffectParent();
    if (weaponStats && weaponStats->bulletHole) {
        // Lifted 0.01 off the surface so that the hole does not flicker against it.
        engine::SceneObject* hole = pool->CreateObject(weaponStats->bulletHole.get(), hit.point + hit.normal * 0.01f,
                                                       engine::Quaternion::FromToRotation(Vector3::Up(), hit.normal));
        hole->GetTransform()->SetParent(parent);
        pool->CloseSceneNodeDelay(hole, 3.0f);
    }
    if (weaponStats && weaponStats->sparks) {
        engine::SceneObject* sparks =
            pool->CreateObject(weaponStats->sparks.get(), hit.point, engine::Quaternion::Identity());
        sparks->GetTransform()->SetParent(parent);
        pool->CloseSceneNodeDelay(sparks, 0.5f);
    }
    PlayImpactSound(hit.point);
}

void GunScript::CheckisAimEnemy()
{
    const auto ray = CrossHairRay();
    if (!ray) return;
    // Only targetMask is tested, unlike in Cast, so scenery outside that mask does not stop this
    // ray.
    const auto hit = engine::Physics::Raycast(*ray, Mathf::Infinity, targetMask);
    if (!hit || !hit->collider) return;
    engine::SceneObject* root = hit->collider->GetTransform()->GetRoot()->GetSceneObject();
    if (const auto* body = root->GetComponent<MonsterAgent>(); body && body->monsterBT)
        body->monsterBT->SendEvent("Aim");
}

void GunScript::SimulateRecoil()
{
    y_Range = engine::Random::Range(0.1f, Y_Recoil);
    // Sideways kick can go either way, while the vertical one is drawn from positive bounds.
    x_Range = engine::Random::Range(-X_Recoil, X_Recoil);
    CameraControl* look = CameraControl::Instance();
    // Pitch goes to the arms and yaw to the root, the same split CameraControl uses. Without a
    // CameraControl only the gun's parent is pitched.
    engine::Transform* arms = look && look->arms ? look->arms->GetTransform() : GetTransform()->GetParent();
    engine::Transform* root = look ? look->GetTransform() : nullptr;
    if (arms) arms->SetEulerAngles(arms->GetEulerAngles() - Vector3(y_Range, 0.0f, 0.0f));
    if (root) root->SetEulerAngles(root->GetEulerAngles() + Vector3(0.0f, x_Range, 0.0f));
}

void GunScript::LateUpdate()
{
    if (BattleLink::Get().IsControlDisabled() || !weaponSway) return;
    // The gun lags opposite to the look movement: with an amount of 0.02 and a limit of 0.06, an
    // axis value of 5 gives -0.1, held at -0.06.
    const float dx = Mathf::Clamp(-Input::GetAxis("Mouse X") * swayAmount, -maxSwayAmount, maxSwayAmount);
    const float dy = Mathf::Clamp(-Input::GetAxis("Mouse Y") * swayAmount, -maxSwayAmount, maxSwayAmount);
    engine::Transform* t = GetTransform();
    t->SetLocalPosition(Vector3::Lerp(t->GetLocalPosition(), initialSwayPosition + Vector3(dx, dy, 0.0f),
                                      engine::Time::DeltaTime() * swaySmoothValue));
}

engine::Routine GunScript::AutoReload()
{
    isReloading = true;
    co_await engine::WaitForSeconds(autoReloadDelay);
    // Checked again after the delay: if the gun is no longer out of ammo the clip is skipped, but
    // the reload is still completed.
    if (outOfAmmo) {
        PlayAnimation("Reload");
        const float length = GetClipLength("Reload");
        co_await engine::WaitForSeconds(length);
    }
    FinishReload();
}

engine::Routine GunScript::Reload()
{
    isReloading = true;
    PlayAnimation("Reload");
    const float length = GetClipLength("Reload");
    // The bullets arrive only when the clip has ended.
    co_await engine::WaitForSeconds(length);
    FinishReload();
}

void GunScript::FinishReload()
{
    // Refills to the full size without drawing on a reserve: 7 of 30 simply becomes 30.
    currentAmmo = BulletNumber;
    outOfAmmo = false;
    isReloading = false;
}

void GunScript::KnifeAttack()
{
    // Starts the shared cooldown, so neither a shot nor another stab follows at once.
    lastFired = Now();
    PlayAnimation("Knife");
    StartRoutine(KnifeCheckDmg());
}

engine::Routine GunScript::KnifeCheckDmg()
{
    co_await engine::WaitForSeconds(0.2f);
    // Tries up to five rays scattered around the crosshair, so a stab need not be aimed exactly.
    // The first target ends it; a hit on anything else makes its sound and the tries go on.
    for (int attempt = 0; attempt < 5; ++attempt) {
        const float p = float(engine::Random::Range(-200, 200));
        const float q = float(engine::Random::Range(-200, 200));
        const auto ray = CrossHairRay(p, q);
        if (!ray) co_return;
        const auto hit = Cast(*ray, KnifeReach);
        if (!hit) continue;
        DoKnife(*hit);
        if (hit->organic) co_return;
    }
}

void GunScript::DoKnife(const ShotHit& hit)
{
    // Scenery only gives a sound here, without the hole and sparks of a bullet.
    if (!hit.organic) {
        PlayImpactSound(hit.point);
        return;
    }
    if (HealthManager* receiver = HealthManager::FindOn(hit.target->GetSceneObject()))
        receiver->TakeDamage(UID, hit.point, hit.direction, KnifeDamage, hit.target.Get(), GetSceneObject(),
                             headShotRatio);
}

void GunScript::TakeDown()
{
    if (isReloading) {
        StopRoutine(autoReloadRoutine);
        isReloading = false;
    }
    // Holds back new reloads while the gun is being put away.
    isUnEquiping = true;
    PlayAnimation("TakeDown");
}

}  // namespace game
