#pragma once
#include <memory>

namespace engine {
class Text;
}

namespace game {

class SkillData;

// What the battle-scene controller asks of the touch controls; a component on their root implements it.
class ITouchControls
{
public:
    virtual ~ITouchControls() = default;

    // The ammo line the weapon holder writes.
    virtual engine::Text* BulletText() = 0;
    // The skill bar's button `index` for the skill row.
    virtual void SetUpSkill(int index, std::shared_ptr<SkillData> row) = 0;
};

}  // namespace game
