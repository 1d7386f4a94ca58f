/*
 * Ties a slider to the orbit camera's two aiming speeds. Start shows the camera's horizontal
 * speed, and later changes go to the camera, the stored preference and the label. The slider holds
 * ten times the speed, so 6 shows as 60.
 */
#include "game/devtools/samples/SliderHandler.h"

#include "engine/core/Format.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/devtools/samples/SampleTemplate.h"

namespace game::samples {

void SliderHandler::Start()
{
    if (engine::Camera* main = engine::Camera::GetMain()) cam = main->GetComponent<ThirdPersonOrbitCam>();
    slider = GetComponent<engine::Slider>();
    if (!cam || !slider) return;
    const float value = cam->horizontalAimingSpeed * 10.0f;
    ShowValue(value);
    slider->SetValue(value);
    // Added after SetValue, so showing the first value cannot run OnValueChanged and overwrite the
    // vertical speed or the preference.
    slider->onValueChanged.AddListener([this](float changed) { OnValueChanged(changed); });
}

void SliderHandler::OnValueChanged(float value)
{
    if (cam) {
        cam->verticalAimingSpeed = value / 10.0f;
        cam->horizontalAimingSpeed = value / 10.0f;
    }
    engine::PlayerPrefs::Current().SetFloat("aimingSpeed", value);
    ShowValue(value);
}

void SliderHandler::ShowValue(float value)
{
    engine::Transform* label = GetTransform()->Find("value");
    // The label is optional: without a "value" child or its Text the number is just not shown.
    if (auto* text = label ? label->GetComponent<engine::Text>() : nullptr) text->text = engine::format::General(value);
}

}  // namespace game::samples
