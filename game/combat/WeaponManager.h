#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/framework/data/SkillTypeEnum.h"
#include "game/framework/data/WeaponTypeEnum.h"

#include <memory>

namespace game {

class GunData;
class GunScript;

// The player's weapon holder: keeps one of the main gun, the sub gun and the four throwables in hand, switches with
// the put-away animation, draws the crosshair (sprite by gun class, growth per shot, red flash on a hit) and the
// ammunition count, freezes the hands and resets everything on a revive.
class WeaponManager : public engine::Behaviour
{
public:
    using ObjectRef = engine::Ref<engine::SceneObject>;

    static WeaponManager* Instance() { return instance.Get(); }

    bool isChanging = false;
    engine::Ref<engine::Transform> _weaponsParent;
    ObjectRef nowSelectWeapon;
    ObjectRef lastSelectWeapon;
    ObjectRef MainWeapon;
    ObjectRef SubWeapon;
    ObjectRef Grenade;
    ObjectRef FireBomb;
    ObjectRef FreezeBomb;
    ObjectRef Smoke;
    int nowEquipWeaponID = 0;
    engine::Ref<engine::Text> bulletNumber;
    bool _isFreezed = false;
    engine::Ref<engine::Image> CrossHair;
    std::shared_ptr<engine::Sprite> _pistolHair;
    std::shared_ptr<engine::Sprite> _shotgunHair;
    std::shared_ptr<engine::Sprite> _snipeHair;
    std::shared_ptr<engine::Sprite> _riflerHair;
    float crossHairScale = 1.0f;
    float redTimer = 0.0f;

    static constexpr float CrossHairStep = 0.15f;
    static constexpr float CrossHairMax = 1.3f;
    static constexpr float RedSeconds = 0.1f;

    void ChangeWeapon(engine::SceneObject* nextWeapon);
    void ChangeGunButton(bool changeWeapon);
    void UseSkill(SkillTypeEnum skillType);
    void Freeze(float delay);
    void UnlockDebuff();
    void CrossHairUp();
    void CrossHairChangeColor();
    void FreshCrossHairShow();
    void SetGunSkin();
    void SceneChange();

    // The gun in hand, or none while a throwable is held.
    GunScript* GetGunInHand() const;
    bool IsGun(const engine::SceneObject* weapon) const;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::Routine DelayChangeWeapon(ObjectRef nextWeapon);
    engine::Routine Unfreeze(float delay);
    ObjectRef FindGunObject(int gunID) const;
    void SetHandFrozen(bool frozen);
    void ApplyCrossHairScale();
    void SetSkin(const ObjectRef& gun, int gunID);

    static inline engine::Ref<WeaponManager> instance;
};

}  // namespace game
