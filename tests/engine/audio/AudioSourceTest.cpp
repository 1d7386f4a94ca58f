/*
 * Plays sound through AudioSource and AudioListener components in a running engine and follows it
 * down to the voices of a null device. Calls on a component go to its emitter in the audio
 * system's mixer, and engine frames carry time, positions and settings on to the device. Checks
 * are made at whichever of these levels shows the effect. Pause and master volume are static on
 * AudioListener, so they act on all sources and work without a listener in the scene.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/Engine.h"
#include "engine/core/Find.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace {
using engine::AudioClip;
using engine::AudioClipPtr;
using engine::AudioListener;
using engine::AudioSource;
using engine::SceneObject;
using engine::Vector3;

// Each call builds a new clip, so tests that compare or reuse a clip have to keep the pointer.
AudioClipPtr Clip(float seconds, const char* name = "clip")
{
    return AudioClip::FromFloat(name, 1, 22050, std::vector<float>(std::size_t(seconds * 22050), 0.5f));
}

// A headless engine whose audio plays on a null device the test can look into.
class AudioSourceTest : public testing_support::EngineFixture
{
protected:
    // The variable has to be set before the first call to System(). Its last argument, 0, leaves a
    // value already in the environment as it is.
    AudioSourceTest()
    {
        ::setenv(engine::AudioSystem::DeviceVariable, "null", 0);  // no sound card is opened, even for a moment
        auto made = std::make_unique<engine::NullAudioDevice>();
        // Kept before the move, because UseDevice takes the device over.
        device = made.get();
        System().UseDevice(std::move(made));
    }
    engine::AudioSystem& System() { return GetEngine().GetSubsystem<engine::AudioSystem>(); }
    AudioSource* MakeSource(const char* name = "Speaker", Vector3 position = {})
    {
        SceneObject* object = SceneObject::Create(name);
        // Placed before the component is added, so the source exists at its final position from
        // the start.
        object->GetTransform()->SetPosition(position);
        return object->AddComponent<AudioSource>();
    }
    AudioListener* MakeListener(Vector3 position = {})
    {
        SceneObject* object = SceneObject::Create("Ears");
        object->GetTransform()->SetPosition(position);
        return object->AddComponent<AudioListener>();
    }

    // Owned by the audio system. Tests only look into it.
    engine::NullAudioDevice* device = nullptr;
};

struct PitchCase
{
    float pitch;
    int framesToEnd;  // of a 1 s clip at 60 frames a second
};
class AudioSourcePitchTest : public AudioSourceTest, public ::testing::WithParamInterface<PitchCase>
{};

TEST_P(AudioSourcePitchTest, OneShotStopsAfterLengthOverPitch)
{
    AudioSource* source = MakeSource();
    source->SetPitch(GetParam().pitch);
    source->PlayOneShot(Clip(1.0f));
    // One frame short of the end, then one more, to catch a stop that is early as well as one that
    // is late.
    RunFrames(GetParam().framesToEnd - 1);
    EXPECT_TRUE(source->IsPlaying());
    RunFrames(1);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(device->GetVoices().empty());
}

// One second at 60 frames, divided by the pitch: 60 / 0.5 = 120.
INSTANTIATE_TEST_SUITE_P(AudioSource, AudioSourcePitchTest,
                         ::testing::Values(PitchCase{1.0f, 60}, PitchCase{0.5f, 120}, PitchCase{2.0f, 30}));

TEST_F(AudioSourceTest, TimeRunsInRealTimeWhateverTheTimeScale)
{
    AudioSource* source = MakeSource();
    source->SetClip(Clip(2.0f));
    source->Play();
    // Scaled time stands still from here on, yet 30 frames must still move the clip by 0.5 s.
    engine::Time::SetTimeScale(0.0f);
    RunFrames(30);
    EXPECT_NEAR(source->GetTime(), 0.5f, 1e-4f);
}

TEST_F(AudioSourceTest, LoopKeepsPlaying)
{
    AudioSource* source = MakeSource();
    source->SetClip(Clip(0.5f));
    source->SetLoop(true);
    source->Play();
    // 135 frames are 2.25 s: four passes of 0.5 s and 0.25 s into the fifth.
    RunFrames(135);  // four and a half lengths
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_NEAR(source->GetTime(), 0.25f, 1e-3f);
}

TEST_F(AudioSourceTest, ListenerPauseStopsTimeForEverySource)
{
    AudioSource* music = MakeSource("Music");
    music->SetClip(Clip(1.0f));
    music->Play();
    AudioSource* effect = MakeSource("Effect");
    // One source plays its clip and the other a one-shot, so the pause is checked for both kinds
    // of voice.
    effect->PlayOneShot(Clip(1.0f));
    RunFrames(30);
    AudioListener::SetPause(true);
    EXPECT_TRUE(AudioListener::IsPaused());
    // Five seconds, enough to end both clips if the pause did not hold them. IsPlaying stays true,
    // since the sources themselves are not paused.
    RunFrames(300);
    EXPECT_NEAR(music->GetTime(), 0.5f, 1e-4f);
    EXPECT_TRUE(effect->IsPlaying());
    AudioListener::SetPause(false);
    RunFrames(30);
    EXPECT_FALSE(music->IsPlaying());
    EXPECT_FALSE(effect->IsPlaying());
}

TEST_F(AudioSourceTest, PlacedGainFallsWithDistanceFromTheListener)
{
    MakeListener({0.0f, 0.0f, 0.0f});
    std::vector<float> gains;
    // The first distance lies where the gain is still full; each later one is four times the one
    // before and must be quieter.
    for (const float distance : {0.5f, 2.0f, 8.0f, 32.0f}) {
        AudioSource* source = MakeSource("Shot", {distance, 0.0f, 0.0f});
        source->SetSpatialBlend(1.0f);
        source->SetLoop(true);
        source->SetClip(Clip(1.0f));
        source->Play();
        RunFrames(1);
        // Sources from earlier rounds keep looping, but the gain is asked for by emitter, so they
        // do not mix into it.
        gains.push_back(System().GetMixer().GetGain(source->GetEmitter()));
    }
    EXPECT_FLOAT_EQ(gains[0], 1.0f);
    for (std::size_t i = 1; i < gains.size(); ++i)
        EXPECT_LT(gains[i], gains[i - 1]) << "at step " << i;

    // Sits as far away as the quietest placed source, but with the spatial blend left at its
    // default, which makes it a 2D sound.
    AudioSource* flat = MakeSource("Flat", {32.0f, 0.0f, 0.0f});
    flat->SetClip(Clip(1.0f));
    flat->Play();
    EXPECT_FLOAT_EQ(System().GetMixer().GetGain(flat->GetEmitter()), 1.0f) << "a 2D sound ignores distance";
}

TEST_F(AudioSourceTest, PlacedSoundFollowsItsObjectAndTheListenerItsObject)
{
    AudioListener* listener = MakeListener();
    AudioSource* source = MakeSource("Zombie", {0.0f, 0.0f, 4.0f});
    source->SetSpatialBlend(1.0f);
    source->SetClip(Clip(1.0f));
    source->Play();
    RunFrames(1);
    // It is the only voice, so the first entry is the right one. The id is kept to follow this
    // same voice through the moves below.
    const auto voice = device->GetVoices().begin()->first;
    EXPECT_NEAR(device->FindVoice(voice)->output.direction.z, 1.0f, 1e-5f) << "straight ahead";

    listener->GetSceneObject()->GetTransform()->SetEulerAngles(
        {0.0f, 90.0f, 0.0f});  // now facing +X: the zombie is on the left
    RunFrames(1);
    EXPECT_NEAR(device->FindVoice(voice)->output.direction.x, -1.0f, 1e-5f);

    source->GetSceneObject()->GetTransform()->SetPosition({0.0f, 0.0f, 1.0f});
    // The new position has not reached the device yet, so this is still the gain at distance 4.
    const float far = device->FindVoice(voice)->output.gain;
    RunFrames(1);
    EXPECT_GT(device->FindVoice(voice)->output.gain, far) << "moving closer is louder";
}

TEST_F(AudioSourceTest, MasterVolumeScalesEverySource)
{
    AudioSource* source = MakeSource();
    source->SetVolume(0.5f);
    source->PlayOneShot(Clip(1.0f), 0.5f);
    AudioListener::SetVolume(0.5f);
    // The volume was changed after the one-shot began; this frame brings it to the device. Source,
    // one-shot and master give 0.5 * 0.5 * 0.5 = 0.125.
    RunFrames(1);
    EXPECT_FLOAT_EQ(device->GetVoices().begin()->second.output.gain, 0.125f);
    EXPECT_FLOAT_EQ(AudioListener::GetVolume(), 0.5f);
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsOnEveryEnableAndDisableStops)
{
    const AudioClipPtr clip = Clip(1.0f);
    // Play is not called anywhere in this test, so the source has to start by itself, and the clip
    // set here must be in place by then.
    engine::TemplateRegistry::Register("Prefabs/Sound/Test", [clip](SceneObject& root) {
        auto* source = root.AddComponent<AudioSource>();
        source->SetClip(clip);
        source->SetLoop(true);
    });
    SceneObject* object = engine::Instantiate("Prefabs/Sound/Test");
    auto* source = object->GetComponent<AudioSource>();
    EXPECT_TRUE(source->IsPlaying());
    RunFrames(30);
    object->SetActive(false);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(device->GetVoices().empty());
    object->SetActive(true);
    EXPECT_TRUE(source->IsPlaying());
    // Enabling again starts from the beginning; the half second played before is not resumed.
    EXPECT_EQ(source->GetTime(), 0.0f);

    source->SetPlayOnAwake(false);
    source->SetEnabled(false);
    source->SetEnabled(true);
    EXPECT_FALSE(source->IsPlaying());
    // The registry is static and would carry the template, and the clip it captured, into later
    // tests.
    engine::TemplateRegistry::Clear();
}

TEST_F(AudioSourceTest, PauseUnPauseStopAndClipChange)
{
    AudioSource* source = MakeSource();
    source->SetClip(Clip(1.0f, "first"));
    source->Play();
    RunFrames(30);
    source->Pause();
    EXPECT_FALSE(source->IsPlaying());
    RunFrames(30);
    source->UnPause();
    // Still half a second: the 30 frames spent paused do not count.
    EXPECT_NEAR(source->GetTime(), 0.5f, 1e-4f);
    source->PlayOneShot(Clip(1.0f));

    source->SetClip(Clip(1.0f, "second"));  // ends the first clip, not the one-shot
    EXPECT_EQ(device->GetVoices().size(), 1u);
    source->Play();
    EXPECT_EQ(source->GetTime(), 0.0f);
    // The one-shot from before the clip change is still sounding, so Stop has to end two voices
    // here.
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(device->GetVoices().empty());
}

TEST_F(AudioSourceTest, MutedSourceKeepsTime)
{
    AudioSource* source = MakeSource();
    source->SetMute(true);
    source->SetClip(Clip(1.0f));
    source->Play();
    RunFrames(30);
    EXPECT_TRUE(source->IsPlaying());
    // The voice stays on the device at zero gain instead of being removed, which is how the clip
    // keeps its place.
    EXPECT_EQ(device->GetVoices().begin()->second.output.gain, 0.0f);
    EXPECT_NEAR(source->GetTime(), 0.5f, 1e-4f);
}

TEST_F(AudioSourceTest, PlayingWithoutClipOrWhileDisabledLogsAndDoesNothing)
{
    AudioSource* source = MakeSource("Radio");
    source->Play();
    EXPECT_TRUE(log.HasError("Radio"));
    // Drops the missing-clip error, so the count below starts from nothing.
    log.Clear();
    source->SetClip(Clip(1.0f));
    source->SetEnabled(false);
    source->Play();
    source->PlayOneShot(Clip(1.0f));
    // One line for Play and one for PlayOneShot.
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "disabled AudioSource on 'Radio'"), 2);
    source->PlayOneShot(nullptr);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(device->GetVoices().empty());
}

TEST_F(AudioSourceTest, DestroyingTheObjectEndsItsSound)
{
    AudioSource* source = MakeSource();
    source->SetClip(Clip(1.0f));
    source->SetLoop(true);
    source->Play();
    // A looping clip cannot run out, so the voices can only vanish because the object was
    // destroyed.
    engine::Destroy(source->GetSceneObject());
    RunFrames(1);
    EXPECT_TRUE(device->GetVoices().empty());
    EXPECT_EQ(System().GetMixer().GetVoiceCount(), 0u);
}

TEST_F(AudioSourceTest, ClipAtPointPlaysPlacedAndCleansUp)
{
    MakeListener();
    AudioSource::PlayClipAtPoint(Clip(0.5f), {0.0f, 0.0f, 10.0f}, 0.8f);
    SceneObject* object = SceneObject::Find("One shot audio");
    ASSERT_NE(object, nullptr);
    auto* source = object->GetComponent<AudioSource>();
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_FLOAT_EQ(source->GetSpatialBlend(), 1.0f);
    // The source is 10 units from the listener, which brings the gain down to 0.1, and the given
    // volume of 0.8 scales that to 0.08.
    EXPECT_NEAR(System().GetMixer().GetGain(source->GetEmitter()), 0.8f * 0.1f, 1e-5f);
    // The clip lasts 30 frames; the extra one gives the finished object time to be removed.
    RunFrames(31);
    EXPECT_EQ(SceneObject::Find("One shot audio"), nullptr);
    EXPECT_TRUE(device->GetVoices().empty());

    AudioSource::PlayClipAtPoint(nullptr, {});
    EXPECT_TRUE(log.HasError("PlayClipAtPoint"));
}

TEST_F(AudioSourceTest, SecondListenerIsReportedAndTheFirstIsUsed)
{
    MakeListener({0.0f, 0.0f, 0.0f});
    AudioListener* second = MakeListener({100.0f, 0.0f, 0.0f});
    // Two frames but only one error expected: the extra listener is reported once, not on each
    // frame.
    RunFrames(2);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "2 audio listeners"), 1);
    EXPECT_NE(System().GetActiveListener(), second);
    EXPECT_EQ(System().GetMixer().GetListener().position.x, 0.0f);
}

}  // namespace

TEST_F(AudioSourceTest, ACopiedSourcePlaysOnItsOwnEmitterWithTheOriginalsSettings)
{
    AudioSource* source = MakeSource();
    // Otherwise the copy could start by itself. With this off, a silent copy shows that the
    // playing state is not carried over with the settings.
    source->SetPlayOnAwake(false);
    source->SetClip(Clip(2.0f));
    source->SetVolume(0.25f);
    source->SetLoop(true);
    source->Play();
    RunFrames(3);
    auto* copy = engine::Instantiate(source, nullptr);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetClip(), source->GetClip());
    EXPECT_FLOAT_EQ(copy->GetVolume(), 0.25f);
    EXPECT_TRUE(copy->IsLoop());
    EXPECT_FALSE(copy->IsPlaying());
    copy->Play();
    EXPECT_TRUE(copy->IsPlaying());
    // With a shared emitter, stopping the copy below would also silence the original.
    EXPECT_NE(copy->GetEmitter(), source->GetEmitter());
    copy->Stop();
    EXPECT_TRUE(source->IsPlaying());
}
