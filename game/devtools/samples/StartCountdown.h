#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
class Text;
}  // namespace engine

namespace game::samples {

// Holds the sample player still for a few seconds with a ticking, fading count, then starts the time trial.
class StartCountdown : public engine::Behaviour
{
public:
    engine::Text* countdown = nullptr;
    float timeToStart = 3.0f;  // seconds
    engine::AudioClipPtr countdownTick;
    engine::AudioClipPtr startTick;
    int currentTime = 0;
    engine::Ref<engine::SceneObject> player;
    engine::Color fullAlpha = engine::Color::White();
    engine::Color noAlpha{1.0f, 1.0f, 1.0f, 0.0f};

protected:
    void Awake() override;
    void Update() override;
    void LateUpdate() override;

private:
    void SetPlayerBehaviours(bool enabled);
    void Tick(const engine::AudioClipPtr& clip);
};

}  // namespace game::samples
