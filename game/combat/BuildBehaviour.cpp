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
CallBack<SkillTypeEnum> Listener(BuildBehaviour* self) { return {self, &BuildBehaviour::UseSkill}; }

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

engine::Routine BuildBehaviour::Build(std::string_view path, float rayLength, SkillTypeEnum skill)
{
    co_await engine::NextFrame();
    const engine::Transform* player = GetTransform();
    const engine::Vector3 from = player->GetPosition() + player->GetUp() * 1.0f + player->GetForward() * 2.0f;
    if (auto ground =
            engine::Physics::Raycast(from, {0.0f, -1.0f, 0.0f}, rayLength, engine::LayerMask::DefaultRaycastLayers))
        Place(path, ground->point, skill);
    if (SkillManager* bar = SkillManager::Instance()) bar->ResetCd();
}

void BuildBehaviour::Place(std::string_view path, engine::Vector3 ground, SkillTypeEnum skill)
{
    AudioManager::Instance()->PlaySound(AudioType::Build, GetTransform()->GetPosition(), 1.0f);
    engine::SceneObject* piece = engine::Instantiate(path);
    if (!piece) return;
    piece->GetTransform()->SetPosition(ground - engine::Vector3(0.0f, 2.0f, 0.0f));
    engine::TweenPosition(piece->GetTransform(), ground, RiseSeconds);
    piece->GetTransform()->SetEulerAngles({-90.0f, 0.0f, GetTransform()->GetEulerAngles().y - 90.0f});
    if (auto* lifetime = piece->GetComponent<BuildAutoDestroy>()) lifetime->_durationTime = SkillDuration(skill);
}

}  // namespace game
