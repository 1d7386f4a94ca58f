#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector2.h"

#include <memory>
#include <vector>

namespace engine {
class Template;
}

namespace game {

class SkillBase;
class SkillData;

// The battle's skill bar: one button per skill taken into battle, bound to Z, X and C, and the layout's own
// night-vision button on N.
class SkillManager : public engine::Behaviour
{
public:
    static constexpr float NightVisionCd = 30.0f;
    static constexpr float NightVisionUseTime = 10.0f;

    static SkillManager* Instance() { return instance.Get(); }

    std::shared_ptr<engine::Template> skillPrefab;
    std::vector<engine::Ref<SkillBase>> list_SKill;
    engine::Ref<engine::Transform> skillContent;
    engine::Vector2 CellSize{120.0f, 120.0f};
    engine::Vector2 Spacing{20.0f, 0.0f};
    // Where the layout puts button i (its centre in skillContent); buttons past the list follow in a row.
    std::vector<engine::Vector2> SlotPositions;
    engine::Ref<SkillBase> NightVisionSkill;

    // Button `i` for the skill row.
    void SetUpSkill(int i, const SkillData& data);
    void ResetCd();
    void CancelSkill();
    void ClearCd();
    void InitNightVisionSkill();

    // Where button n (1-based count of the container's children) sits in a row: one cell and gap after the last.
    static float SlotX(int childCount, engine::Vector2 cellSize, engine::Vector2 spacing);
    // The centre of button i, made when the container holds childCount children.
    engine::Vector2 SlotPosition(int i, int childCount) const;

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    static inline engine::Ref<SkillManager> instance;
};

}  // namespace game
