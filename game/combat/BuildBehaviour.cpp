/*
 * Answers the UseSkill event by raising a shield or stair piece from the ground ahead. UseSkill
 * picks the prefab and ray length, Build waits a frame and then resets the skill bar's cooldown,
 * and Raise does the placing. Raise is static and needs only a transform, so it works without this
 * component.
 */
#include "game/combat/BuildBehaviour.h"

#include "engine/core/Layers.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/tween/TransformTweens.h"
#include "game/combat/BuildAutoDestroy.h"
#include "game/combat/SkillManager.h"
#include "game/framework/audio/AudioManager.h"
#include "game/framework/audio/AudioType.h"
#include "game/framework/core/EventCenter.h"
#include "game/framework/data/SkillData.h"
#include "game/framework/state/MediumManager.h"

namespace game {

namespace {
// Adding and removing both build their callback here, so the two always name the same object and
// method.
CallBack<SkillTypeEnum> Listener(BuildBehaviour* self) { return {self, &BuildBehaviour::UseSkill}; }

// Gives 0 when no row has this type; a piece given 0 has no standing time before it sinks.
float SkillDuration(SkillTypeEnum type)
{
    MediumManager* medium = MediumManager::Instance();
    for (const auto& row : medium->m_skillDatas)
        if (row && row->SkillTypeEnum == type) return medium->GetSkillPropValueByID(row->ID).duration;
    return 0.0f;
}
}  // namespace

void BuildBehaviour::Awake()
{
    EventCenter::AddListener(EventTypeEnum::UseSkill, Listener(this));
    listening = true;
}

void BuildBehaviour::OnDestroy()
{
    if (listening) EventCenter::RemoveListener(EventTypeEnum::UseSkill, Listener(this));
}

void BuildBehaviour::UseSkill(SkillTypeEnum skillType)
{
    if (skillType == SkillTypeEnum::Shield) StartRoutine(Build(ShieldPath, ShieldRay, skillType));
    if (skillType == SkillTypeEnum::Platform) StartRoutine(Build(StairPath, StairRay, skillType));
}

// The path is a view held across the wait, so its text must outlive the routine, as the string
// constants do.
engine::Routine BuildBehaviour::Build(std::string_view path, float rayLength, SkillTypeEnum skill)
{
    co_await engine::NextFrame();
    Raise(*GetTransform(), path, rayLength, skill);
    if (SkillManager* bar = SkillManager::Instance()) bar->ResetCd();
}

bool BuildBehaviour::Raise(const engine::Transform& builder, std::string_view path, float rayLength,
                           SkillTypeEnum skill)
{
    // The ray starts 1 m above and 2 m ahead of the builder. For an upright builder the 4 m stair
    // ray therefore reaches 3 m below its position, and the 3 m shield ray 2 m below.
    const engine::Vector3 from = builder.GetPosition() + builder.GetUp() * 1.0f + builder.GetForward() * 2.0f;
    auto ground =
        engine::Physics::Raycast(from, {0.0f, -1.0f, 0.0f}, rayLength, engine::LayerMask::DefaultRaycastLayers);
    if (!ground) return false;
    AudioManager::Instance()->PlaySound(AudioType::Build, builder.GetPosition(), 1.0f);
    engine::SceneObject* piece = engine::Instantiate(path);
    if (!piece) return false;
    // The piece starts 2 m under the hit point and the tween brings it up to that point.
    piece->GetTransform()->SetPosition(ground->point - engine::Vector3(0.0f, 2.0f, 0.0f));
    engine::TweenPosition(piece->GetTransform(), ground->point, RiseSeconds);
    piece->GetTransform()->SetEulerAngles({-90.0f, 0.0f, builder.GetEulerAngles().y - 90.0f});
    // The lifetime routine reads this value once as it begins, so it has to be written right after
    // the piece is made.
    if (auto* lifetime = piece->GetComponent<BuildAutoDestroy>()) lifetime->_durationTime = SkillDuration(skill);
    return true;
}

}  // namespace game
