#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

#include <optional>

namespace engine {
class Image;
}

namespace game {

// Makes the image on its object blink (alpha 1 to 0.2 and back, once a second each way) until told to stop; the
// gun menu lights a button with it.
class ImageFadeShow final : public engine::Behaviour
{
public:
    // Starts (true) or stops (false) the blinking; stopping leaves the image fully opaque.
    void ShowFade(bool active);

protected:
    void Awake() override;

private:
    engine::Ref<engine::Image> _thisImg;
    std::optional<engine::Tween> _tween;  // set once a fade has been started, even after it was stopped
};

}  // namespace game
