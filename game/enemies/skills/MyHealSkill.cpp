/*
 * Queues one AddHpBuff on the owner's buff host; the healing itself happens later, in the host's
 * updates.
 */
#include "game/enemies/skills/MyHealSkill.h"

#include "engine/core/SceneObject.h"
#include "game/enemies/buffs/AddHpBuff.h"
#include "game/enemies/buffs/CustomEntityLogic.h"

#include <memory>

namespace game {

void MyHealSkill::DeclareFields(engine::ai::FieldList& fields)
{
    fields.Add("sceneNode", sceneNode);
    fields.Add("everyFrame", everyFrame);
}

void MyHealSkill::Reset()
{
    sceneNode.UseOwner();
    everyFrame = false;
}

void MyHealSkill::OnEnter()
{
    engine::SceneObject* owner = GetOwnerDefault(sceneNode);
    auto* host = owner ? owner->GetComponent<CustomEntityLogic>() : nullptr;
    if (!host) {
        Finish();
        return;
    }
    // For a maximum health of 100, each tick adds 100 * 30 * 0.01 / 0.1 + 1 = 301. The buff is
    // additive, so a repeated cast runs beside the earlier one.
    host->AddBuff(std::make_unique<AddHpBuff>(host, BuffKind::AddHpBuff, 1.5f, 0.1f, 30.0f));
    if (!everyFrame) Finish();
}

}  // namespace game
