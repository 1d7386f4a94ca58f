/*
 * Puts a SummonBuff on the owner's buff host and finishes; the minion appears when the host next
 * updates its buffs.
 */
#include "game/enemies/skills/MySummonSkill.h"

#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "game/enemies/buffs/CustomEntityLogic.h"
#include "game/enemies/buffs/SummonBuff.h"

#include <memory>

namespace game {

void MySummonSkill::DeclareFields(engine::ai::FieldList& fields)
{
    fields.Add("sceneNode", sceneNode);
    fields.Add("SummonPrefab", SummonPrefab);
    fields.Add("InitPosMin", InitPosMin);
    fields.Add("InitPosMax", InitPosMax);
}

void MySummonSkill::OnEnter()
{
    engine::SceneObject* owner = GetOwnerDefault(sceneNode);
    // The first tick comes at the first update, and the next would be due after 1.1 s, past the 1
    // s lifetime, so one cast normally makes one minion. If the template does not load, the buff's
    // tick does nothing.
    if (auto* host = owner ? owner->GetComponent<CustomEntityLogic>() : nullptr)
        host->AddBuff(std::make_unique<SummonBuff>(host, BuffKind::SummonBuff, 1.0f, 1.1f,
                                                   engine::Resources::Load<engine::Template>(MinionPath),
                                                   InitPosMin.Value(), InitPosMax.Value()));
    Finish();
}

}  // namespace game
