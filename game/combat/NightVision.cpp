/*
 * Toggles night vision when its skill is used. Switching on plays a sound, broadcasts GreenColor
 * to the SetEnemyNightVision listeners and puts two screen effects on each listed camera;
 * switching off broadcasts temp and disables those effects. The isOn flag decides which way a use
 * goes.
 */
#include "game/combat/NightVision.h"

#include "engine/render/AnalogTvEffect.h"
#include "engine/render/Shader.h"
#include "engine/render/WhiteBalanceEffect.h"
#include "game/framework/audio/AudioManager.h"
#include "game/framework/audio/AudioType.h"
#include "game/framework/core/EventCenter.h"

namespace game {

namespace {
// Builds the same object and method pair for adding and removing, so the removal names the
// callback that Awake added.
CallBack<SkillTypeEnum> Listener(NightVision* self) { return {self, &NightVision::UseSkill}; }
}  // namespace

void NightVision::Awake()
{
    EventCenter::AddListener(EventTypeEnum::UseSkill, Listener(this));
    listening = true;
}

void NightVision::OnDestroy()
{
    // Without Awake there is no listener to remove and nothing to reset.
    if (!listening) return;
    CloseEffect();
    EventCenter::RemoveListener(EventTypeEnum::UseSkill, Listener(this));
}

void NightVision::UseSkill(SkillTypeEnum skillType)
{
    if (skillType == SkillTypeEnum::NightVision) NightVisionAction();
}

void NightVision::NightVisionAction()
{
    if (isOn) {
        TurnOff();
        return;
    }
    AudioManager::Instance()->PlaySound(AudioType::nightSee);
    EnableEffect();
    for (auto& camera : CameraList)
        if (camera) AddEffect(*camera);
    isOn = true;
}

void NightVision::CancelNightVision()
{
    // Unlike a use of the skill, this can only switch off, so calling it while off changes
    // nothing.
    if (isOn) TurnOff();
}

void NightVision::TurnOff()
{
    CloseEffect();
    for (auto& camera : CameraList)
        if (camera) DisableEffect(*camera);
    isOn = false;
}

void NightVision::CloseEffect() { EventCenter::Broadcast(EventTypeEnum::SetEnemyNightVision, temp); }

void NightVision::EnableEffect() { EventCenter::Broadcast(EventTypeEnum::SetEnemyNightVision, GreenColor); }

void NightVision::AddEffect(engine::SceneObject& camera)
{
    // The effect is created and tuned once per camera; later uses only enable it again, so values
    // changed in the meantime are kept.
    if (auto* tv = camera.GetComponent<engine::AnalogTvEffect>()) {
        tv->SetEnabled(true);
    } else {
        tv = camera.AddComponent<engine::AnalogTvEffect>();
        tv->noiseIntensity = 0.14f;
        tv->scanlinesIntensity = 2.1f;
        tv->scanlinesCount = 993;
        tv->distortion = -0.8f;
        tv->cubicDistortion = 0.97f;
        tv->scale = 1.03f;
    }
    if (auto* balance = camera.GetComponent<engine::WhiteBalanceEffect>()) {
        balance->SetEnabled(true);
    } else {
        balance = camera.AddComponent<engine::WhiteBalanceEffect>();
        balance->mode = engine::WhiteBalanceMode::Simple;
        // Colour channels run from 0 to 1, so 230 and 119 of 255 become about 0.90 and 0.47.
        balance->white = {230.0f / 255.0f, 119.0f / 255.0f, 1.0f, 1.0f};
    }
}

void NightVision::DisableEffect(engine::SceneObject& camera)
{
    // Disabled rather than removed, so that AddEffect finds it again next time.
    if (auto* tv = camera.GetComponent<engine::AnalogTvEffect>()) tv->SetEnabled(false);
    if (auto* balance = camera.GetComponent<engine::WhiteBalanceEffect>()) balance->SetEnabled(false);
}

}  // namespace game
