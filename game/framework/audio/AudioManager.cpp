#include "game/framework/audio/AudioManager.h"

namespace game {

void AudioManager::StopBgm()
{
    if (bgm) bgm->Stop();
}

}  // namespace game
