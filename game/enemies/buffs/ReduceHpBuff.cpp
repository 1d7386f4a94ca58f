/*
 * Burns the object it sits on: adding the buff finds the health to reduce and attaches flame
 * effects, and each tick then takes a fixed damage from that health. AI bodies burn on a few bones
 * of their mesh, other objects with health get one flame on the health's transform.
 */
#include "game/enemies/buffs/ReduceHpBuff.h"

#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/combat/HealthManager.h"
#include "game/enemies/AiBattleLink.h"
#include "game/enemies/ZombieHealth.h"
#include "game/enemies/buffs/CustomEntityLogic.h"
#include "game/framework/core/AnimatorUtil.h"
#include "game/framework/core/TransformExtensions.h"

namespace game {

ReduceHpBuff::ReduceHpBuff(CustomEntityLogic* host, BuffKind kind, float duration, float interval, float damage,
                           bool additivity, int uid)
    : BuffBase(host, kind, duration, interval, additivity), UID(uid), _damage(damage)
{}

void ReduceHpBuff::OnAdd()
{
    // Primes the tick timer; without it the first damage would come a full interval late.
    BuffBase::OnAdd();
    engine::SceneObject* object = m_CustomEntityLogic->GetSceneObject();
    _Health = HealthManager::FindOnRoot(object);
    if (auto* body = object->GetComponent<ZombieHealth>()) {
        LightBody(body->_isEnemy);
    } else if (_Health) {
        AddFlame(_Health->GetTransform(), 1.0f);
    }
}

void ReduceHpBuff::LightBody(bool isBot)
{
    size_t mostBones = 0;
    for (auto* skin : m_CustomEntityLogic->GetComponentsInChildren<engine::SkinnedMeshRenderer>()) {
        // Picks the skin with the most bones. The first is taken even with none, and a tie keeps
        // the earlier: of 10, 42 and 42 bones the second wins.
        if (_skin && skin->bones.size() <= mostBones) continue;
        _skin = skin;
        mostBones = skin->bones.size();
    }
    if (!_skin) return;
    std::vector<engine::Transform*> bones;
    for (auto& bone : _skin->bones)
        if (bone) bones.push_back(bone.Get());
    // At most three flames for each body; one with two usable bones asks for two.
    const int count = bones.size() > 3 ? 3 : int(bones.size());
    auto chosen = AnimatorUtil::GetRandom(bones, count);
    if (!chosen) return;
    for (engine::Transform* bone : *chosen)
        AddFlame(bone, isBot ? BotFlameScale : 1.0f);
}

void ReduceHpBuff::AddFlame(engine::Transform* parent, float scaleDivisor)
{
    auto flame = engine::Resources::Load<engine::Template>(FlamePath);
    if (!flame || !parent) return;
    engine::SceneObject* made = engine::Instantiate(*flame, parent);
    TransformExtensions::InitTransformLocal(made->GetTransform());
    // The scale is divided, so a larger divisor gives a smaller flame and 1 leaves it at unit
    // size.
    made->GetTransform()->SetLocalScale(engine::Vector3(1.0f, 1.0f, 1.0f) / scaleDivisor);
}

void ReduceHpBuff::BuffLogic()
{
    // Only the damage stops when the game is finished; the base update goes on counting the
    // lifetime, so the buff still runs out.
    if (AiBattleLink::Current().IsGameFinished()) return;
    // The UID given at construction names the source of the damage, while the origin passed is the
    // burning object itself.
    if (_Health) _Health->TakeDamage(UID, _damage, _Health->GetSceneObject());
}

}  // namespace game
