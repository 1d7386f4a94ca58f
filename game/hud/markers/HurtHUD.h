#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"
#include "engine/ui/Image.h"

#include <map>
#include <memory>
#include <vector>

namespace game {

struct HurtData
{
    engine::Ref<engine::Transform> shotOrigin;
    engine::Ref<engine::Image> hurtImg;
};

// The damage-direction markers on the player: one arrow per attacker that hit recently, pointing toward it and
// fading out; a new hit by the same attacker brings its arrow back to full strength.
class HurtHUD : public engine::Behaviour
{
public:
    engine::Ref<engine::Transform> canvas;  // the markers' parent (the battle HUD)
    std::shared_ptr<engine::Template> hurtTemplate;
    float decayFactor = 0.8f;            // alpha lost per second
    std::map<int, HurtData> hurtUIdata;  // by the attacker object's instance id
    std::vector<int> toRemoveKeys;
    engine::Ref<engine::Transform> player;
    engine::Ref<engine::Transform> cam;

    void Setup(engine::Transform* canvas, std::shared_ptr<engine::Template> hurtPrefab, float decayFactor,
               engine::Transform* player);
    void DrawHurtUI(engine::Transform* shotOrigin, int key);
    void HideAllHurtUI();

    // The arrow's roll toward `direction` seen along `camForward`, both flattened onto the ground.
    static float ArrowAngle(engine::Vector3 camForward, engine::Vector3 direction);
    void SetRotation(engine::Image& hurtImg, engine::Vector3 camForward, engine::Vector3 direction);
    engine::Color GetUpdatedAlpha(engine::Color color) const;
    void DestroyHurtUI(int key);

protected:
    void Update() override;

private:
    engine::Vector3 CamForward() const;
};

}  // namespace game
