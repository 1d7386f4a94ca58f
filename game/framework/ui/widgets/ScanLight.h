#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Vector3.h"
#include "engine/tween/Tween.h"

namespace engine {
class Image;
}

namespace game {

// A shine that sweeps across an image again and again: it fades in towards `high`, crosses from startPos to endPos
// along x in _moveDuration seconds, fades back to `low`, and starts over every _repeatTime seconds.
class ScanLight final : public engine::Behaviour
{
public:
    // Set by the template.
    engine::Vector3 startPos;
    engine::Vector3 endPos;
    engine::Color low = engine::Color::Clear();
    engine::Color high = engine::Color::White();
    float _moveDuration = 1.0f;
    float _repeatTime = 2.0f;
    engine::Ref<engine::Image> myImage;  // none: the image on its own object

    engine::Tween Fade1;
    engine::Tween Fade2;
    engine::Tween Move;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine Sweep();
    void StartCycle(engine::Image& image);
    void StopTweens();

    engine::RoutineHandle sweep;
};

}  // namespace game
