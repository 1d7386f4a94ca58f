#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/framework/data/SkillTypeEnum.h"

#include <memory>
#include <vector>

namespace engine {
class Shader;
}

namespace game {

// The night-vision skill's effect: a toggle that puts a television look on the player's cameras and has the
// spawner show the enemies through walls.
class NightVision : public engine::Behaviour
{
public:
    bool isOn = false;
    std::vector<engine::Ref<engine::SceneObject>> CameraList;
    std::shared_ptr<engine::Shader> GreenColor;  // the enemies' see-through look
    std::shared_ptr<engine::Shader> temp;        // their normal look

    void UseSkill(SkillTypeEnum skillType);
    void NightVisionAction();
    // Off without a sound; nothing when already off.
    void CancelNightVision();
    void CloseEffect();
    void EnableEffect();
    static void AddEffect(engine::SceneObject& camera);
    static void DisableEffect(engine::SceneObject& camera);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void TurnOff();
    bool listening = false;
};

}  // namespace game
