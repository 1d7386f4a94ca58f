#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Template.h"

#include <memory>

namespace engine {
class Animator;
}

namespace game::devtools {

// Plays a zombie's states from the keys (1 to 7 the attacks, jump, explosion, anger and death; 8 a hit; W, S and
// Space the walking speed) and answers the explosion's animation event.
class MonsterAnimChangeCtrl : public engine::Behaviour
{
public:
    static constexpr float ShowAgainSeconds = 1.0f;

    std::shared_ptr<engine::Template> _explodeEffect;
    engine::AudioClipPtr _explodeAudioClip;
    engine::Animator* anim = nullptr;

    void Explode();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
};

}  // namespace game::devtools
