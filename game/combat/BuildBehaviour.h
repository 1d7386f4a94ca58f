#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"
#include "game/framework/data/SkillTypeEnum.h"

#include <string_view>

namespace engine {
class Transform;
}

namespace game {

// On the player rig: the stair and shield skills raise their piece out of the ground 2 m ahead of the player.
class BuildBehaviour : public engine::Behaviour
{
public:
    static constexpr const char* StairPath = "Prefabs/Build/Stair";
    static constexpr const char* ShieldPath = "Prefabs/Build/Shield";
    static constexpr float StairRay = 4.0f;
    static constexpr float ShieldRay = 3.0f;
    static constexpr float RiseSeconds = 0.5f;

    int buildMask = 0;
    int blockMask = 0;
    bool isBuilding1 = false;
    bool isBuilding2 = false;

    void UseSkill(SkillTypeEnum skillType);
    // Raises the piece out of the ground 2 m ahead of the builder and gives it the skill's duration; false without
    // ground within the ray. Bots build through it too.
    static bool Raise(const engine::Transform& builder, std::string_view path, float rayLength, SkillTypeEnum skill);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Routine Build(std::string_view path, float rayLength, SkillTypeEnum skill);
    bool listening = false;
};

}  // namespace game
