/*
 * Loads the clips and the two source templates once, then serves plays from them. One-shots and
 * loops take a pooled copy of the effect template, set it up and note it in `effects`, through
 * which later mute and volume changes reach sounds already started. Music instead keeps one source
 * and swaps its clip. The PlaySound overloads all end in PlayOneShot, where a null position means
 * a flat sound.
 */
#include "game/framework/audio/AudioManager.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/audio/AudioClipLoader.h"
#include "game/framework/resources/AssetManager.h"
#include "game/framework/resources/SceneNodePool.h"
#include "game/framework/save/SaveData.h"

#include <string>
#include <string_view>

namespace game {

namespace {
// A missing clip or template was logged when the manager was made; each play of it says what was skipped.
bool CanPlay(const engine::AudioClipPtr& clip, const std::shared_ptr<engine::Template>& source,
             std::string_view templatePath)
{
    // The clip is tested first, so when both are missing only the clip is reported.
    if (!clip) {
        engine::Log::Error("AudioManager: the clip asked for is missing; nothing is played.");
        return false;
    }
    if (!source) {
        engine::Log::Error("AudioManager: no sound source template " + std::string(templatePath) +
                           "; nothing is played.");
        return false;
    }
    return true;
}

engine::AudioSource* SourceOf(engine::SceneObject* copy)
{
    auto* source = copy->GetComponent<engine::AudioSource>();
    if (!source)
        engine::Log::Error("AudioManager: the sound template '" + copy->GetName() +
                           "' has no AudioSource; nothing is played.");
    return source;
}

constexpr std::string_view EffectClipPath = "Prefabs/Sound/EffectClip";
constexpr std::string_view BgmClipPath = "Prefabs/Sound/BgmClip";
}  // namespace

void AudioManager::Awake()
{
    effects.clear();
    effectClip = AssetManager::LoadAssetsFormResource<engine::Template>(std::string(EffectClipPath));
    bgmClip = AssetManager::LoadAssetsFormResource<engine::Template>(std::string(BgmClipPath));
    // Every id gets an entry, even when its load yields nothing, so a missing clip shows up as a
    // null pointer at play time. The path comes from the name: `click` loads "Audio/click".
    for (int id = 0; id < AudioTypeCount; ++id) {
        const auto type = static_cast<AudioType>(id);
        clipDic[type] = AssetManager::LoadAssetsFormResource<const engine::AudioClip>("Audio/" + ToString(type));
    }
}

SaveData& AudioManager::Settings()
{
    // Whatever the save holds at the moment of the call: a later read of the file replaces the settings.
    saveData = &SaveData::Instance();
    return *saveData;
}

// An id outside the list gives null just as a missing clip does, so CanPlay handles both.
engine::AudioClipPtr AudioManager::GetAudioClipByType(AudioType type) const
{
    const auto found = clipDic.find(type);
    return found == clipDic.end() ? nullptr : found->second;
}

engine::AudioSource* AudioManager::TakeEffectSource(const engine::Vector3* position)
{
    // The copy is requested under the manager's own transform; a position, when given, is then set
    // in world space.
    engine::SceneObject* copy = SceneNodePool::Instance()->CreateObject(effectClip.get(), GetTransform());
    if (position) copy->GetTransform()->SetPosition(*position);
    return SourceOf(copy);
}

void AudioManager::PlayOneShot(const engine::AudioClipPtr& clip, const engine::Vector3* position, float pitch)
{
    const SystemData& settings = Settings().SystemData;
    // Tested before anything else, so a muted one-shot takes nothing from the pool and logs no
    // missing clip.
    if (settings.MuteEffect) return;
    if (!CanPlay(clip, effectClip, EffectClipPath)) return;
    engine::AudioSource* source = TakeEffectSource(position);
    if (!source) return;
    source->SetClip(clip);
    source->SetPitch(pitch);
    // 1 makes the sound fully positional, 0 plays it flat regardless of where the source is.
    source->SetSpatialBlend(position ? 1.0f : 0.0f);
    source->SetVolume(settings.EffectVolume);
    source->Play();
    effects.emplace_back(source);
    // Game time and the clip's own length: a low pitch is cut off rather than kept longer.
    SceneNodePool::Instance()->CloseSceneNodeDelay(source->GetSceneObject(), clip->GetLength());
}

void AudioManager::PlaySound(AudioType type) { PlayOneShot(GetAudioClipByType(type), nullptr, 1.0f); }

void AudioManager::PlaySound(const engine::AudioClipPtr& clip, float pitch) { PlayOneShot(clip, nullptr, pitch); }

void AudioManager::PlaySound(AudioType type, engine::Vector3 position, float pitch)
{
    PlayOneShot(GetAudioClipByType(type), &position, pitch);
}

void AudioManager::PlaySound(const engine::AudioClipPtr& clip, engine::Vector3 position, float pitch)
{
    PlayOneShot(clip, &position, pitch);
}

// Takes its source from the same pool as the one-shots but schedules no return, since a loop has
// no natural end.
engine::AudioSource* AudioManager::PlayLoopSound(AudioType type)
{
    const engine::AudioClipPtr clip = GetAudioClipByType(type);
    if (!CanPlay(clip, effectClip, EffectClipPath)) return nullptr;
    engine::AudioSource* source = TakeEffectSource(nullptr);
    if (!source) return nullptr;
    const SystemData& settings = Settings().SystemData;
    source->SetClip(clip);
    // Blend, pitch and loop are all set explicitly because a pooled source may carry values from
    // an earlier play.
    source->SetSpatialBlend(0.0f);
    source->SetPitch(1.0f);
    source->SetLoop(true);
    source->SetVolume(settings.EffectVolume);
    source->Play();
    // Muting silences the loop instead of refusing it, so the caller still gets a source and
    // MuteEffect(false) can make it heard again.
    if (settings.MuteEffect) source->SetVolume(0.0f);
    effects.emplace_back(source);
    return source;
}

void AudioManager::ChangeBgm(AudioType type)
{
    const engine::AudioClipPtr clip = GetAudioClipByType(type);
    if (!CanPlay(clip, bgmClip, BgmClipPath)) return;
    // Made on the first call and reused afterwards; it is made again only if the source has been
    // destroyed.
    if (!bgm) bgm = SourceOf(SceneNodePool::Instance()->CreateObject(bgmClip.get(), GetTransform()));
    if (!bgm) return;
    const SystemData& settings = Settings().SystemData;
    bgm->SetClip(clip);
    bgm->SetLoop(true);
    // Muted music runs on at volume 0, so unmuting resumes it mid-track rather than from the
    // start.
    bgm->SetVolume(settings.MuteBgm ? 0.0f : settings.BgmVolume);
    bgm->Stop();  // the same clip again starts over
    bgm->Play();
}

void AudioManager::StopBgm()
{
    if (bgm) bgm->Stop();
}

void AudioManager::MuteBgm(bool mute)
{
    if (!bgm) return;
    SystemData& settings = Settings().SystemData;
    settings.MuteBgm = mute;
    // `BgmVolume` itself isn't touched by muting, so a setting of 0.6 goes to 0 and returns to
    // 0.6.
    bgm->SetVolume(mute ? 0.0f : settings.BgmVolume);
}

void AudioManager::ChangeBgmVolume(float vol)
{
    // Stored even when no music source exists yet; the next ChangeBgm picks it up.
    Settings().SystemData.BgmVolume = vol;
    if (bgm) bgm->SetVolume(vol);
}

void AudioManager::ChangeEffectVolume(float vol)
{
    Settings().SystemData.EffectVolume = vol;
    for (const auto& source : effects)
        if (source) source->SetVolume(vol);  // sources the pool has destroyed meanwhile are skipped
}

void AudioManager::MuteEffect(bool mute)
{
    SystemData& settings = Settings().SystemData;
    settings.MuteEffect = mute;
    // Covers loops and one-shots still playing; one-shots asked for during the mute were never
    // started, so unmuting doesn't bring them back.
    for (const auto& source : effects)
        if (source) source->SetVolume(mute ? 0.0f : settings.EffectVolume);
}

}  // namespace game
