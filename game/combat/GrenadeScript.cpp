/*
 * Throws a grenade and resolves its blast. Start gives the body its velocity and starts the fuse;
 * the fuse creates the visible effect, applies the result for the grenade's type and destroys the
 * grenade. The effect has to exist before the blast, because the burn of a fire grenade is a buff
 * attached to the effect object. Numbers come from the skill table, except that a bot's grenade
 * takes its damage from _damage.
 */
#include "game/combat/GrenadeScript.h"

#include "engine/render/Camera.h"
#include "engine/core/Object.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/combat/BattleLink.h"
#include "game/combat/HealthManager.h"
#include "game/combat/WeaponManager.h"
#include "game/enemies/MonsterAgent.h"
#include "game/enemies/buffs/CustomEntityLogic.h"
#include "game/enemies/buffs/FireBombBuff.h"
#include "game/framework/audio/AudioManager.h"
#include "game/framework/audio/AudioType.h"
#include "game/framework/data/SkillData.h"
#include "game/framework/state/MediumManager.h"

#include <algorithm>

namespace game {

void GrenadeScript::Start()
{
    if (MediumManager* medium = MediumManager::Instance()) _skillDatas = medium->m_skillDatas;
    if (auto* body = GetSceneObject()->GetComponent<engine::Rigidbody>()) {
        const engine::Camera* view = engine::Camera::GetMain();
        // The view's rotation turns direction into world space, so (0, 0, 1) flies where the
        // camera faces. Without a main camera direction counts as a world direction. It is read
        // once, so turning the view later does not steer the grenade.
        const engine::Quaternion look = view ? view->GetTransform()->GetRotation() : engine::Quaternion::Identity();
        body->SetVelocity(look * direction * dirPower);
    }
    StartRoutine(Fuse());
}

engine::Routine GrenadeScript::Fuse()
{
    co_await engine::WaitForSeconds(grenadeTimer);
    const engine::Vector3 up(0.0f, 1.0f, 0.0f);
    // These two burst wherever they are when the fuse ends, even in mid-air, with the effect
    // facing straight up.
    if (grenadeType == GrenadeType::Frag || grenadeType == GrenadeType::Freeze) {
        MakeEffect(GetTransform()->GetPosition(), up);
    } else {
        for (;;) {
            // Probes one unit down, once per frame, until a floor is in reach. The blast waits for
            // that, and the effect takes the slope of the floor from its normal.
            auto floor = engine::Physics::Raycast(GetTransform()->GetPosition(), -up, FloorProbe, _floorLayers);
            if (floor) {
                MakeEffect(floor->point, floor->normal);
                break;
            }
            co_await engine::NextFrame();
        }
    }
    Explode();
    engine::Destroy(GetSceneObject());
}

void GrenadeScript::MakeEffect(engine::Vector3 at, engine::Vector3 up)
{
    if (!explosionPrefab) return;
    // Turns the effect's Z axis onto the given normal, so its template has to be built facing +Z.
    effect = engine::Instantiate(*explosionPrefab, at, engine::Quaternion::FromToRotation({0.0f, 0.0f, 1.0f}, up));
}

SkillPropValue GrenadeScript::SkillValues() const
{
    const SkillTypeEnum type = GrenadeSkill(grenadeType);
    // Takes the first row of the matching type; null rows are skipped.
    auto row = std::find_if(_skillDatas.begin(), _skillDatas.end(),
                            [type](const auto& skill) { return skill && skill->SkillTypeEnum == type; });
    if (row == _skillDatas.end()) {
        engine::Log::Error("no skill row for the grenade " + std::string(GrenadeTypeName(grenadeType)));
        return {};
    }
    // The row only supplies the ID; the values themselves are worked out by the manager.
    return MediumManager::Instance()->GetSkillPropValueByID((*row)->ID);
}

void GrenadeScript::Explode()
{
    // Leaves before the sound as well as the damage, so a late grenade is silent.
    if (BattleLink::Get().IsGameFinished()) return;
    const SkillPropValue skill = SkillValues();
    const engine::Vector3 at = GetTransform()->GetPosition();
    switch (grenadeType) {
    case GrenadeType::Frag:
        AudioManager::Instance()->PlaySound(AudioType::Explosion, at, 1.0f);
        Frag(skill);
        break;
    case GrenadeType::Fire:
        AudioManager::Instance()->PlaySound(AudioType::Fire, at, 1.0f);
        Fire(skill);
        break;
    case GrenadeType::Freeze:
        AudioManager::Instance()->PlaySound(AudioType::Freeze, at, 1.0f);
        Freeze(skill);
        break;
    case GrenadeType::Smoke:
        AudioManager::Instance()->PlaySound(AudioType::Smoke, at, 1.0f);
        break;
    }
}

void GrenadeScript::Frag(const SkillPropValue& skill)
{
    const float damage = _isEnemy ? _damage : skill.damage;
    const engine::Vector3 at = GetTransform()->GetPosition();
    for (engine::Collider* collider : engine::Physics::OverlapSphere(at, skill.range * skill.range, _targetLayers)) {
        // Health is looked up on the root, so a collider deep in a body still reaches its owner.
        HealthManager* health = collider->GetTransform()->GetRoot()->GetSceneObject()->GetComponent<HealthManager>();
        if (!health) continue;
        health->TakeDamage(id, at, collider->GetTransform()->GetPosition() - at, damage, collider, GetSceneObject(),
                           HealthManager::DefaultHeadShotRatio);
    }
}

void GrenadeScript::Fire(const SkillPropValue& skill)
{
    // The effect carries the burn, so without a template there is no burn either.
    if (!effect) return;
    // A bot's _damage of 100 over 4 seconds becomes 100 * 0.5 / 4 * 0.2 = 2.5 per tick.
    const float damage = _isEnemy ? BotBurnDamage(_damage, skill.duration) : skill.damage;
    auto* host = effect->GetComponent<CustomEntityLogic>();
    if (!host) host = effect->AddComponent<CustomEntityLogic>();
    host->AddBuff(std::make_unique<FireBombBuff>(host, BuffKind::FireBombBuff, skill.duration, damage,
                                                 FireBombBuff::BurnInterval, _targetLayers, id));
}

void GrenadeScript::Freeze(const SkillPropValue& skill)
{
    const engine::Vector3 at = GetTransform()->GetPosition();
    for (engine::Collider* collider : engine::Physics::OverlapSphere(at, skill.range * skill.range, _targetLayers)) {
        // A root with a MonsterAgent is frozen itself; for a hit without one, the freeze goes to
        // the player's weapons through the WeaponManager instance.
        if (auto* body = collider->GetTransform()->GetRoot()->GetSceneObject()->GetComponent<MonsterAgent>()) {
            body->MyFreeze(skill.duration);
        } else if (WeaponManager* hands = WeaponManager::Instance()) {
            hands->Freeze(skill.duration);
        }
    }
}

}  // namespace game
