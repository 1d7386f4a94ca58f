/*
 * Repeats a shine through a routine that starts a cycle, waits _repeatTime and starts the next.
 * Each cycle resets colour and position and launches three overlapping tweens; disabling the
 * object stops both the tweens and the routine.
 */
#include "game/framework/ui/widgets/ScanLight.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/UITweens.h"

namespace game {

void ScanLight::OnEnable()
{
    if (!myImage) myImage = GetComponent<engine::Image>();
    if (!myImage) {
        engine::Log::Error("ScanLight on '" + GetSceneObject()->GetName() + "' has no image to shine on.");
        return;
    }
    sweep = StartRoutine(Sweep());
}

void ScanLight::OnDisable()
{
    StopTweens();
    StopRoutine(sweep);
    if (engine::Image* image = myImage.Get()) image->color = low;
}

engine::Routine ScanLight::Sweep()
{
    while (true) {
        engine::Image* image = myImage.Get();
        // Ends the loop when the image has been destroyed during the wait.
        if (!image) co_return;
        StartCycle(*image);
        co_await engine::WaitForSeconds(_repeatTime);
    }
}

void ScanLight::StartCycle(engine::Image& image)
{
    // With _repeatTime below _moveDuration the last cycle's tweens are still running and would
    // pull against the new ones.
    StopTweens();
    image.color = low;
    GetTransform()->SetLocalPosition(startPos);
    Fade1 = engine::TweenFade(&image, high.a, 0.3f * _moveDuration);
    Move = engine::TweenLocalPositionX(GetTransform(), endPos.x, _moveDuration).SetEase(engine::Ease::Linear);
    // With _moveDuration 1 the fade-in takes 0 to 0.3 s, this fade 0.6 to 0.9 s, and the move ends
    // at 1 s.
    Fade2 = engine::TweenFade(&image, low.a, 0.3f * _moveDuration).SetDelay(0.6f * _moveDuration);
}

void ScanLight::StopTweens()
{
    Fade1.Kill();
    Fade2.Kill();
    Move.Kill();
}

}  // namespace game
