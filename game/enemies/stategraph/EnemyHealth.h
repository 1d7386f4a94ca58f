#pragma once
#include "engine/anim/Animator.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Template.h"
#include "engine/ui/RectTransform.h"
#include "game/combat/HealthManager.h"

#include <memory>

namespace game {
class HealthBillboardManager;
class SportPlayerInfo;
}  // namespace game

namespace game::stategraph {

class StateController;

// A soldier's health: its bar above the head, hit reactions, and its death, counted for whoever killed it. A hit
// kills only once health has run out before it: the hit that empties the bar leaves the soldier standing.
class EnemyHealth : public HealthManager
{
public:
    static constexpr float BloodImpulse = 100.0f;
    static constexpr float HeadShotFactor = 3.0f;
    static constexpr int HitLayer = 3;  // the animator layer of the hit reaction

    float health = 100.0f;
    std::shared_ptr<engine::Template> healthHUD;
    std::shared_ptr<engine::Template> bloodSample;
    bool headshot = false;  // the last hit struck a part tagged "Head"
    bool teamMate = false;

    float TotalHealth() const { return totalHealth; }
    engine::Transform* Weapon() const { return weapon.Get(); }
    engine::Transform* Hud() const { return hud.Get(); }

    using HealthManager::TakeDamage;
    void TakeDamage(int UID, engine::Vector3 location, engine::Vector3 direction, float damage,
                    engine::Collider* bodyPart, engine::SceneObject* origin, float headShotRatio) override;
    void TakeDamage(int UID, float damage, engine::SceneObject* origin) override;
    void Damage(float damage);
    void Kill();
    void AddStageInfo(int UID);
    void HitEffectText(float damage, bool isHead, float scale);

protected:
    void Awake() override;
    void Start() override;

private:
    void MakeBar();
    void ReactToHit(engine::Collider& bodyPart, engine::Vector3 location, engine::Vector3 direction);
    void PlayHitReaction();
    void UpdateBar();
    void DestroyOtherBehaviours();
    void FallLimp();
    void CreditKiller(int UID);
    engine::Routine RemoveBody();
    engine::Routine Revive();

    float totalHealth = 0.0f;
    engine::Ref<engine::Transform> weapon;
    engine::Ref<engine::Transform> hud;
    engine::Ref<engine::RectTransform> healthBar;
    float originalBarScale = 0.0f;
    engine::Ref<HealthBillboardManager> healthUI;
    engine::Ref<engine::Animator> anim;
    engine::Ref<StateController> controller;
    std::shared_ptr<SportPlayerInfo> record;  // kept from the controller, which the death destroys
};

}  // namespace game::stategraph
