#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"

#include <memory>

namespace engine {
class PostProcessingProfile;
class Texture2D;
}  // namespace engine

namespace game {

// A trigger volume that gives the main camera the volume's post-processing profile a moment after the camera
// enters, and gives the camera's own profile back a moment after it leaves.
class PostVolumeTrigger final : public engine::Behaviour
{
public:
    std::shared_ptr<engine::PostProcessingProfile> profile;
    float flashDelay = 0.73f;                                   // seconds before a swap
    bool fadingState = true;                                    // ready to swap
    std::shared_ptr<engine::PostProcessingProfile> profileRef;  // the camera's profile at entry
    float fadeSpeed = 1.0f;
    float alphaFadeValue = 0.0f;
    std::shared_ptr<engine::Texture2D> fadeOutTexture;

    void fadeIn() { fadingState = false; }
    void fadeOut() { fadingState = true; }

protected:
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    static bool IsMainCamera(const engine::Collider& other);
    engine::Routine Swap(bool entering);

    bool cameraInside = false;
    bool volumeProfileShown = false;
};

}  // namespace game
