#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/core/Vector3.h"
#include "game/framework/audio/AudioType.h"
#include "game/framework/core/MonoSingleton.h"

#include <map>
#include <memory>
#include <vector>

namespace game {

class SaveData;

// Plays the game's sounds: pooled one-shot effect sources that go back to the pool when their clip has played,
// looping effects the caller keeps, and one music source. Mutes and volumes are the save's settings, read at each
// call. A play whose clip or source template is missing logs an error and plays nothing.
class AudioManager : public MonoSingleton<AudioManager>
{
public:
    std::map<AudioType, engine::AudioClipPtr> clipDic;  // every id's clip; none where it is missing
    std::shared_ptr<engine::Template> effectClip;       // "Prefabs/Sound/EffectClip"
    std::shared_ptr<engine::Template> bgmClip;          // "Prefabs/Sound/BgmClip"
    engine::Ref<engine::AudioSource> bgm;               // the music source; none until the first ChangeBgm
    // Every effect source started, in play order; a reused source is listed again and destroyed ones stay.
    std::vector<engine::Ref<engine::AudioSource>> effects;
    SaveData* saveData = nullptr;

    void PlaySound(AudioType type);
    void PlaySound(const engine::AudioClipPtr& clip, float pitch);
    void PlaySound(AudioType type, engine::Vector3 position, float pitch);
    void PlaySound(const engine::AudioClipPtr& clip, engine::Vector3 position, float pitch);
    // A flat looping effect, silent (but playing) while effects are muted; the caller stops and closes it. None,
    // with an error line, when the clip or the source template is missing.
    engine::AudioSource* PlayLoopSound(AudioType type);
    void ChangeBgm(AudioType type);
    void StopBgm();
    // Does nothing, not even store the setting, before any music has played.
    void MuteBgm(bool mute);
    void ChangeBgmVolume(float vol);
    void ChangeEffectVolume(float vol);
    void MuteEffect(bool mute);
    engine::AudioClipPtr GetAudioClipByType(AudioType type) const;

protected:
    // Its own creation step: the manager dies with its scene unless its object survives.
    void Awake() override;

private:
    SaveData& Settings();
    engine::AudioSource* TakeEffectSource(const engine::Vector3* position);
    void PlayOneShot(const engine::AudioClipPtr& clip, const engine::Vector3* position, float pitch);
};

}  // namespace game
