/*
 * Holds the buffs of one object and drives them. An added buff either restarts one of its kind or
 * joins the list and gets OnAdd; the per-frame walk then updates it until it asks to be removed,
 * which ends in OnRemove.
 */
#include "game/enemies/buffs/CustomEntityLogic.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/enemies/MonsterAgent.h"
#include "game/enemies/buffs/BuffBase.h"

#include <algorithm>

namespace game {

CustomEntityLogic::CustomEntityLogic() = default;
CustomEntityLogic::~CustomEntityLogic() = default;

void CustomEntityLogic::Awake() { monsterAgent = GetSceneObject()->GetComponent<MonsterAgent>(); }

void CustomEntityLogic::AddBuff(std::unique_ptr<BuffBase> buff)
{
    if (!buff) return;
    if (!monsterAgent) monsterAgent = GetSceneObject()->GetComponent<MonsterAgent>();
    if (!buff->m_additivity) {
        for (auto& existing : m_Buffs) {
            if (existing->m_BuffKind != buff->m_BuffKind) continue;
            existing->Reset();
            return;
        }
    }
    // Appending puts a buff added during the walk behind the walk's position, so its first update
    // comes with the next frame.
    m_Buffs.push_back(std::shared_ptr<BuffBase>(std::move(buff)));
    m_Buffs.back()->OnAdd();
}

void CustomEntityLogic::RemoveBuff(BuffBase* buff)
{
    auto found =
        std::find_if(m_Buffs.begin(), m_Buffs.end(), [buff](const auto& owned) { return owned.get() == buff; });
    if (found == m_Buffs.end()) return;
    // Taken out of the list before OnRemove, so the hook sees a host that no longer holds the
    // buff, while this pointer keeps it alive for the call.
    std::shared_ptr<BuffBase> removed = std::move(*found);
    m_Buffs.erase(found);
    removed->OnRemove();
}

void CustomEntityLogic::RemoveAllBuff()
{
    // The list is emptied first, so a hook that adds or removes buffs cannot disturb the loop
    // below.
    std::vector<std::shared_ptr<BuffBase>> removed = std::move(m_Buffs);
    m_Buffs.clear();
    for (auto& buff : removed)
        buff->OnRemove();
}

void CustomEntityLogic::ReFreshBuff()
{
    // Backwards, so that a buff leaving during its update does not disturb the walk.
    for (size_t i = m_Buffs.size(); i > 0; --i) {
        // For example, if the last of three buffs clears the list, the size is 0 and the indices 2
        // and 1 are skipped.
        if (i > m_Buffs.size()) continue;                 // an update removed more than itself
        std::shared_ptr<BuffBase> buff = m_Buffs[i - 1];  // kept alive while it removes itself
        buff->OnUpdate();
    }
}

CustomEntityLogic* CustomEntityLogic::FindOnRoot(engine::SceneObject* object)
{
    if (!object) return nullptr;
    return object->GetTransform()->GetRoot()->GetSceneObject()->GetComponent<CustomEntityLogic>();
}

}  // namespace game
