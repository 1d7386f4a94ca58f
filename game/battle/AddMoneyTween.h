#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"

#include <memory>
#include <vector>

namespace engine {
class Transform;
}

namespace game {

// A burst of coins (or gold bars) that pops out around the spot of a credit and flies piece by piece into the menu
// frame's counter, pulsing its number on each arrival. Every enabling starts a new burst; at the end the burst
// returns itself and its pictures to the object pool by deactivating them.
class AddMoneyTween : public engine::Behaviour
{
public:
    std::shared_ptr<engine::Template> item_Money;  // the picture that flies
    int itemCount = 0;                             // set by the caller before activation
    std::vector<engine::Ref<engine::SceneObject>> list_Item;
    bool isMoney = true;  // true: to the money counter; false: to the gold counter

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine CreateItem();
    engine::Routine waitToFly();
    void TextTween();
    engine::Transform* TargetIcon() const;
    engine::Transform* TargetText() const;
    void ReleaseItems();
};

}  // namespace game
