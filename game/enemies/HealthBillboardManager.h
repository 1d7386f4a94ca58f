#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/ui/Image.h"
#include "game/battle/IHealthBar.h"

namespace game {

// The health bar above an AI body: coloured by side (blue for the player's team, red otherwise), kept parallel to
// the screen and, nearer than NearDistance, shrunk with the distance so that a body in the player's face does not
// spread its bar over the HUD; with a taunt emoticon for 3 s and the marker of the match's most valuable bot. Children:
// "HUD" (the frame), "Bar" (the fill), "MVP" and "Emoticon" with "Img".
class HealthBillboardManager : public engine::Behaviour, public IHealthBar
{
public:
    static constexpr float EmoticonSeconds = 3.0f;
    static constexpr float NearDistance = 6.0f;  // metres from the camera where the bar stops growing on screen

    float decayDuration = 2.0f;
    engine::Ref<engine::Image> hud;
    engine::Ref<engine::Image> bar;
    float decayTimer = 0.0f;
    engine::Color originalColor;
    engine::Color noAlphaColor;
    engine::Ref<engine::Image> emoticonImg;
    engine::Ref<engine::SceneObject> mvpObj;
    bool isShowingEmo = false;
    float _timer = 0.0f;

    void SetVisible();
    void ShowEmoticon(int emoticonID) override;
    void ShowMvp(bool active) override;

protected:
    void Start() override;
    void LateUpdate() override;

private:
    void FindParts();
    void ApplySideColour();
    void FaceCamera();
    void CountDownEmoticon();

    engine::Vector3 farScale{1.0f, 1.0f, 1.0f};  // the bar's own scale, kept from NearDistance outwards
};

}  // namespace game
