#pragma once
#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "game/framework/core/MonoSingleton.h"

namespace game {

// Plays the game's sounds. So far it keeps the music source that a scene change stops; effects, music and the
// settings from the save arrive with the sound ids.
class AudioManager : public MonoSingleton<AudioManager>
{
public:
    engine::Ref<engine::AudioSource> bgm;  // the music source; none until the first ChangeBgm

    void StopBgm();

protected:
    void Awake() override {}  // its own creation step: the manager dies with its scene unless its object survives
};

}  // namespace game
