#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <memory>
#include <vector>

namespace game {

class BuffBase;
class MonsterAgent;

// The buff host on AI bodies, the player's rig and area effects: keeps the object's buffs and advances them every
// frame. The host owns its buffs; they end with it.
class CustomEntityLogic : public engine::Behaviour
{
public:
    CustomEntityLogic();
    ~CustomEntityLogic() override;

    std::vector<std::shared_ptr<BuffBase>> m_Buffs;  // in the order they were added
    engine::Ref<MonsterAgent> monsterAgent;          // none on the player's rig

    // A non-additive buff of a kind already present restarts the first such buff and is dropped.
    void AddBuff(std::unique_ptr<BuffBase> buff);
    void RemoveBuff(BuffBase* buff);
    void RemoveAllBuff();
    void ReFreshBuff();

    // The host on the object's root, or none.
    static CustomEntityLogic* FindOnRoot(engine::SceneObject* object);

protected:
    void Awake() override;
    void Update() override { ReFreshBuff(); }
};

}  // namespace game
