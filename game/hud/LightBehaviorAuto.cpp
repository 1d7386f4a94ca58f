/*
 * Loops a brightness curve on the light, restarting it whenever the object is enabled.
 */
#include "game/hud/LightBehaviorAuto.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Light.h"

namespace game {

void LightBehaviorAuto::Awake() { lightSource = GetSceneObject()->GetComponent<engine::Light>(); }

void LightBehaviorAuto::OnEnable() { startTime = engine::Time::TimeSinceStart(); }

void LightBehaviorAuto::Update()
{
    const float now = engine::Time::TimeSinceStart();
    const float elapsed = now - startTime;
    // The elapsed value is kept for this frame, so the curve can be read slightly past 1.
    if (elapsed > GraphScaleX) startTime = now;  // the next frame starts a new cycle
    if (lightSource) lightSource->intensity = LightCurve.Evaluate(elapsed / GraphScaleX) / GraphScaleY;
}

}  // namespace game
