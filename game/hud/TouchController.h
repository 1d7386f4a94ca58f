#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/combat/SkillManager.h"
#include "game/battle/ITouchControls.h"

#include <memory>
#include <vector>

namespace game {

class SkillData;
class SkillManager;

// The touch controls' holder: hands the battle controller the skill-button container and the ammunition line.
class TouchController : public engine::Behaviour, public ITouchControls
{
public:
    engine::Ref<engine::Transform> skillContent;  // one child per skill slot, in order
    engine::Ref<SkillManager> skillBar;           // when set, it makes the skill buttons
    engine::Ref<engine::Text> bulletText;

    engine::Text* BulletText() override { return bulletText.Get(); }
    // Shows the skill's icon in slot `index`; slots past the container's children are skipped with an error line.
    void SetUpSkill(int index, std::shared_ptr<SkillData> row) override;

    const std::vector<std::shared_ptr<SkillData>>& Skills() const { return skills; }

protected:
    void Awake() override;

private:
    std::vector<std::shared_ptr<SkillData>> skills;
};

}  // namespace game
