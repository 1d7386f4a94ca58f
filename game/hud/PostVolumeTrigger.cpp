/*
 * Swaps the main camera's profile when it crosses the volume. Both trigger events record
 * cameraInside and start Swap if none is running. While fadingState is false, events only update
 * cameraInside, which Swap compares at its end to decide whether to run again.
 */
#include "game/hud/PostVolumeTrigger.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/PostProcessingBehaviour.h"

namespace game {
namespace {
engine::PostProcessingBehaviour* MainCameraStack()
{
    engine::Camera* camera = engine::Camera::GetMain();
    return camera ? camera->GetSceneObject()->GetComponent<engine::PostProcessingBehaviour>() : nullptr;
}
}  // namespace

bool PostVolumeTrigger::IsMainCamera(const engine::Collider& other)
{
    return other.GetSceneObject()->GetTag() == "MainCamera";
}

void PostVolumeTrigger::OnTriggerEnter(engine::Collider& other)
{
    if (!IsMainCamera(other)) return;
    cameraInside = true;
    if (!fadingState) return;
    // Saved only while no swap is pending. During a delayed exit the camera still holds the
    // volume's profile, which would otherwise be stored as its own.
    if (auto* stack = MainCameraStack()) profileRef = stack->profile;
    StartRoutine(Swap(true));
}

void PostVolumeTrigger::OnTriggerExit(engine::Collider& other)
{
    if (!IsMainCamera(other)) return;
    cameraInside = false;
    if (fadingState) StartRoutine(Swap(false));
}

engine::Routine PostVolumeTrigger::Swap(bool entering)
{
    fadingState = false;
    co_await engine::WaitForSeconds(flashDelay);
    if (auto* stack = MainCameraStack()) stack->profile = entering ? profile : profileRef;
    volumeProfileShown = entering;
    fadingState = true;
    // A leave (or a new entry) while the swap ran would otherwise leave the camera with the wrong profile.
    if (cameraInside != volumeProfileShown) StartRoutine(Swap(cameraInside));
}

}  // namespace game
