/*
 * Drives an AudioMixer on a null device and checks both what the mixer reports and what its voices
 * look like on the device. Time moves only through RunFrames, so a clip's end can be pinned to an
 * exact frame without waiting on a real clock. The mixer owns the device, while the fixture keeps
 * a plain pointer to look inside it. Voices are looked up by number: the first one started is 1
 * and the next is 2, so the order of Play and PlayOneShot calls matters.
 */
#include "engine/audio/AudioMixer.h"

#include "engine/audio/NullAudioDevice.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {
using engine::AudioClip;
using engine::AudioClipPtr;
using engine::AudioMixer;
using engine::EmitterId;
using engine::EmitterSettings;

// As a float this is a hair above one sixtieth, so 60 steps added up in double come to just over
// one second, not just under.
constexpr float Frame = 1.0f / 60.0f;

// Mono and constant at 0.5. The sample count is cut to a whole number: 0.25 s at 22050 gives 5512
// samples, not 5512.5.
AudioClipPtr Tone(float seconds, int frequency = 22050)
{
    return AudioClip::FromFloat("tone", 1, frequency, std::vector<float>(std::size_t(seconds * frequency), 0.5f));
}

// A mixer on the null device, stepped like the frame loop steps it.
struct MixerFixture : ::testing::Test
{
    MixerFixture()
    {
        auto made = std::make_unique<engine::NullAudioDevice>();
        // Taken before the move below, which leaves `made` empty.
        device = made.get();
        mixer = std::make_unique<AudioMixer>(std::move(made));
        emitter = mixer->CreateEmitter();
    }
    // Advance moves the clock and Sync passes the result to the device, so in this order the
    // device's voices match the mixer's time after each frame.
    void RunFrames(int count)
    {
        for (int i = 0; i < count; ++i) {
            mixer->Advance(Frame);
            mixer->Sync();
        }
    }
    // Starts from fresh settings, so everything except the pitch goes to the mixer at its default.
    void SetPitch(float pitch)
    {
        EmitterSettings settings;
        settings.pitch = pitch;
        mixer->Configure(emitter, settings);
    }

    // Not owned. It is valid only while the mixer holds this device.
    engine::NullAudioDevice* device = nullptr;
    std::unique_ptr<AudioMixer> mixer;
    EmitterId emitter;
};

struct PitchCase
{
    float pitch;
    int framesToEnd;  // 60 frames a second
};
class MixerPitchTest : public MixerFixture, public ::testing::WithParamInterface<PitchCase>
{};

TEST_P(MixerPitchTest, OneSecondClipEndsAfterItsLengthOverPitch)
{
    SetPitch(GetParam().pitch);
    mixer->PlayOneShot(emitter, Tone(1.0f), 1.0f);
    ASSERT_TRUE(mixer->IsPlaying(emitter));
    // Stops one frame short, then steps once more, so an end that comes too early fails as well as
    // one that comes too late. At pitch 2, 29 frames cover 0.967 s of the clip and the 30th
    // reaches 1 s.
    RunFrames(GetParam().framesToEnd - 1);
    EXPECT_TRUE(mixer->IsPlaying(emitter));
    EXPECT_EQ(device->GetVoices().size(), 1u);
    RunFrames(1);
    EXPECT_FALSE(mixer->IsPlaying(emitter));
    EXPECT_TRUE(device->GetVoices().empty()) << "the device must be told the voice ended";
}

// The frame count is 60 / pitch, except in the last case: pitch 8 expects the same 20 frames as
// pitch 3, so the mixer has to hold the pitch at 3.
INSTANTIATE_TEST_SUITE_P(Mixer, MixerPitchTest,
                         ::testing::Values(PitchCase{1.0f, 60}, PitchCase{2.0f, 30}, PitchCase{0.5f, 120},
                                           PitchCase{3.0f, 20}, PitchCase{8.0f, 20}));

TEST_F(MixerFixture, MainClipTimeFollowsPitchAndStopResetsIt)
{
    SetPitch(2.0f);
    mixer->Play(emitter, Tone(2.0f));
    // 15 frames are 0.25 s of real time, which at pitch 2 is 0.5 s of the clip. GetTime is a
    // position in the clip, not the time since Play.
    RunFrames(15);
    EXPECT_NEAR(mixer->GetTime(emitter), 0.5, 1e-6);
    mixer->Stop(emitter);
    EXPECT_FALSE(mixer->IsPlaying(emitter));
    EXPECT_EQ(mixer->GetTime(emitter), 0.0);
}

TEST_F(MixerFixture, LoopKeepsPlayingAndWrapsTime)
{
    EmitterSettings settings;
    settings.loop = true;
    mixer->Configure(emitter, settings);
    mixer->Play(emitter, Tone(0.5f));
    // 75 frames are 1.25 s, which leaves 0.25 s after two full passes of 0.5 s.
    RunFrames(75);  // two and a half lengths
    EXPECT_TRUE(mixer->IsPlaying(emitter));
    EXPECT_NEAR(mixer->GetTime(emitter), 0.25, 1e-3);
    EXPECT_TRUE(device->FindVoice(1)->output.loop);

    settings.loop = false;  // a loop switched off plays to its end
    mixer->Configure(emitter, settings);
    // The clip stands at 0.25 s of 0.5 s, so 15 more frames are left: it still plays after 14 and
    // ends on the next.
    RunFrames(14);
    EXPECT_TRUE(mixer->IsPlaying(emitter));
    RunFrames(1);
    EXPECT_FALSE(mixer->IsPlaying(emitter));
}

TEST_F(MixerFixture, OneShotsNeverLoopAndOverlapTheMainClip)
{
    EmitterSettings settings;
    // Loop is set on the emitter that also plays the one-shots. If they took it over, they would
    // still be alive after their 30 frames.
    settings.loop = true;
    mixer->Configure(emitter, settings);
    mixer->Play(emitter, Tone(0.25f));
    mixer->PlayOneShot(emitter, Tone(0.5f), 0.5f);
    mixer->PlayOneShot(emitter, Tone(0.5f), 1.0f);
    EXPECT_EQ(mixer->GetVoiceCount(), 3u);
    RunFrames(30);
    EXPECT_EQ(mixer->GetVoiceCount(), 1u) << "only the looping main clip is left";
    mixer->PlayOneShot(emitter, Tone(0.5f), 1.0f);
    // Stop ends the emitter's one-shots as well as its main clip, so no voice is left on either
    // side.
    mixer->Stop(emitter);
    EXPECT_EQ(mixer->GetVoiceCount(), 0u);
    EXPECT_TRUE(device->GetVoices().empty());
}

TEST_F(MixerFixture, PlayingAgainRestartsTheMainClipOnly)
{
    const AudioClipPtr clip = Tone(1.0f);
    mixer->Play(emitter, clip);
    mixer->PlayOneShot(emitter, clip, 1.0f);
    RunFrames(30);
    // The clip is playing, not paused, so Play starts it over. The new main voice replaces the old
    // one and the one-shot stays, which makes two voices rather than three.
    mixer->Play(emitter, clip);
    EXPECT_EQ(mixer->GetTime(emitter), 0.0);
    EXPECT_EQ(mixer->GetVoiceCount(), 2u);
    mixer->Play(emitter, nullptr);
    EXPECT_EQ(mixer->GetVoiceCount(), 1u) << "a null clip stops the main clip, not the one-shot";
}

TEST_F(MixerFixture, PauseHoldsTimeAndPlayOrUnPauseResumes)
{
    const AudioClipPtr clip = Tone(1.0f);
    mixer->Play(emitter, clip);
    RunFrames(30);
    mixer->Pause(emitter);
    EXPECT_FALSE(mixer->IsPlaying(emitter));
    EXPECT_TRUE(device->FindVoice(1)->paused);
    // Two seconds, longer than the clip, so it would have ended if time had run during the pause.
    RunFrames(120);
    EXPECT_NEAR(mixer->GetTime(emitter), 0.5, 1e-6);

    // It has to be the same clip object as the paused one; a different clip starts from zero on a
    // new voice, as PlayingAnotherClipWhilePausedStartsIt shows.
    mixer->Play(emitter, clip);  // resumes rather than restarts
    EXPECT_TRUE(mixer->IsPlaying(emitter));
    EXPECT_NEAR(mixer->GetTime(emitter), 0.5, 1e-6);
    EXPECT_FALSE(device->FindVoice(1)->paused);

    mixer->Pause(emitter);
    mixer->UnPause(emitter);
    // Half of the clip is left, 30 frames, so neither pause has used up any of it.
    RunFrames(29);
    EXPECT_TRUE(mixer->IsPlaying(emitter));
    RunFrames(1);
    EXPECT_FALSE(mixer->IsPlaying(emitter));
}

TEST_F(MixerFixture, ListenerPauseStopsTimeForEverySource)
{
    const EmitterId other = mixer->CreateEmitter();
    mixer->Play(emitter, Tone(1.0f));
    mixer->PlayOneShot(other, Tone(1.0f), 1.0f);
    RunFrames(30);
    mixer->SetPaused(true);
    mixer->PlayOneShot(other, Tone(0.1f), 1.0f);  // started while paused: held too
    // Ten seconds, far more than any of the three clips lasts, so three remaining voices prove
    // that time stood still for them all.
    RunFrames(600);
    EXPECT_NEAR(mixer->GetTime(emitter), 0.5, 1e-6);
    EXPECT_EQ(mixer->GetVoiceCount(), 3u);
    for (const auto& [id, voice] : device->GetVoices())
        EXPECT_TRUE(voice.paused) << "voice " << id;
    EXPECT_TRUE(mixer->IsPlaying(emitter)) << "the listener's pause is not the source's";

    mixer->SetPaused(false);
    for (const auto& [id, voice] : device->GetVoices())
        EXPECT_FALSE(voice.paused) << "voice " << id;
    // 30 frames finish the two half-played clips, and the 0.1 s one-shot fits within them.
    RunFrames(30);
    EXPECT_FALSE(mixer->IsPlaying(emitter));
    EXPECT_FALSE(mixer->IsPlaying(other));
}

TEST_F(MixerFixture, PlayingAnotherClipWhilePausedStartsIt)
{
    mixer->Play(emitter, Tone(1.0f));
    RunFrames(30);
    mixer->Pause(emitter);
    mixer->Play(emitter, Tone(2.0f));
    EXPECT_TRUE(mixer->IsPlaying(emitter));
    EXPECT_EQ(mixer->GetTime(emitter), 0.0);
    // The paused voice is dropped and its number is not used again: the new clip plays as voice 2.
    EXPECT_EQ(device->FindVoice(1), nullptr);
    ASSERT_NE(device->FindVoice(2), nullptr);
    EXPECT_FALSE(device->FindVoice(2)->paused);
}

TEST_F(MixerFixture, SetTimeSeeksAPlayingClipOrSetsTheNextStart)
{
    // Nothing is playing yet, so the time is kept for the next Play. Starting at 0.75 s leaves 15
    // frames of a 1 s clip.
    mixer->SetTime(emitter, 0.75);
    mixer->Play(emitter, Tone(1.0f));
    EXPECT_NEAR(device->FindVoice(1)->offset, 0.75, 1e-9);
    RunFrames(14);
    EXPECT_TRUE(mixer->IsPlaying(emitter));
    RunFrames(1);
    EXPECT_FALSE(mixer->IsPlaying(emitter));

    mixer->Play(emitter, Tone(1.0f));  // the set time is used once
    EXPECT_EQ(mixer->GetTime(emitter), 0.0);
    // With a clip playing, this seeks instead. The device is checked without running a frame, so
    // the seek has to reach it at once, unlike a change of volume.
    mixer->SetTime(emitter, 0.25);
    EXPECT_NEAR(device->FindVoice(2)->offset, 0.25, 1e-9);
    EXPECT_NEAR(mixer->GetTime(emitter), 0.25, 1e-9);
}

TEST_F(MixerFixture, MuteSilencesButTimeRuns)
{
    EmitterSettings settings;
    settings.mute = true;
    settings.volume = 0.8f;
    mixer->Configure(emitter, settings);
    mixer->Play(emitter, Tone(0.5f));
    EXPECT_EQ(device->FindVoice(1)->output.gain, 0.0f);
    // The full 30 frames of the clip: a muted voice still has to run out on time.
    RunFrames(30);
    EXPECT_FALSE(mixer->IsPlaying(emitter));
}

TEST_F(MixerFixture, GainMultipliesVolumeMasterAndOneShotScale)
{
    EmitterSettings settings;
    settings.volume = 0.5f;
    mixer->Configure(emitter, settings);
    mixer->SetMasterVolume(0.5f);
    mixer->PlayOneShot(emitter, Tone(1.0f), 0.5f);
    // GetGain is volume times master, 0.5 * 0.5 = 0.25. The one-shot's own scale belongs to its
    // voice, which gets 0.25 * 0.5 = 0.125.
    EXPECT_FLOAT_EQ(mixer->GetGain(emitter), 0.25f);
    EXPECT_FLOAT_EQ(device->FindVoice(1)->output.gain, 0.125f);
    mixer->SetMasterVolume(1.0f);
    RunFrames(1);
    EXPECT_FLOAT_EQ(device->FindVoice(1)->output.gain, 0.25f) << "changes reach the device at the next sync";
}

struct DistanceCase
{
    engine::RolloffMode rolloff;
    float blend;
    float distance;
    float gain;
};
class MixerDistanceTest : public MixerFixture, public ::testing::WithParamInterface<DistanceCase>
{};

TEST_P(MixerDistanceTest, PlacedGainFallsWithDistance)
{
    EmitterSettings settings;
    settings.rolloff = GetParam().rolloff;
    settings.spatialBlend = GetParam().blend;
    settings.minDistance = 2.0f;
    settings.maxDistance = 20.0f;
    mixer->Configure(emitter, settings);
    engine::ListenerPose listener;
    listener.position = {1.0f, 0.0f, 0.0f};
    mixer->SetListener(listener);
    // Emitter and listener share x = 1, so they are exactly `distance` apart. Measured from the
    // origin instead, the case at 4 would give about 0.485 and fail.
    mixer->SetPosition(emitter, {1.0f, 0.0f, GetParam().distance});
    EXPECT_NEAR(mixer->GetGain(emitter), GetParam().gain, 1e-5f);
}

// Logarithmic gain is minDistance / distance, so 2 / 4 = 0.5, held at 1 inside minDistance and at
// 2 / 20 = 0.1 past maxDistance. Linear gain is (20 - 11) / (20 - 2) = 0.5 at 11 and zero past 20.
// The blend mixes with a flat gain of 1: half of 1 plus half of 0.5 is 0.75.
INSTANTIATE_TEST_SUITE_P(Mixer, MixerDistanceTest,
                         ::testing::Values(DistanceCase{engine::RolloffMode::Logarithmic, 1.0f, 1.0f, 1.0f},
                                           DistanceCase{engine::RolloffMode::Logarithmic, 1.0f, 4.0f, 0.5f},
                                           DistanceCase{engine::RolloffMode::Logarithmic, 1.0f, 10.0f, 0.2f},
                                           DistanceCase{engine::RolloffMode::Logarithmic, 1.0f, 100.0f,
                                                        0.1f},  // held from maxDistance
                                           DistanceCase{engine::RolloffMode::Logarithmic, 0.5f, 4.0f, 0.75f},
                                           DistanceCase{engine::RolloffMode::Logarithmic, 0.0f, 100.0f, 1.0f},
                                           DistanceCase{engine::RolloffMode::Linear, 1.0f, 2.0f, 1.0f},
                                           DistanceCase{engine::RolloffMode::Linear, 1.0f, 11.0f, 0.5f},
                                           DistanceCase{engine::RolloffMode::Linear, 1.0f, 25.0f, 0.0f}));

TEST_F(MixerFixture, DirectionIsInTheListenersFrame)
{
    EmitterSettings settings;
    settings.spatialBlend = 1.0f;
    mixer->Configure(emitter, settings);
    engine::ListenerPose listener;  // turned to face +X: its right is -Z
    listener.right = {0.0f, 0.0f, -1.0f};
    listener.forward = {1.0f, 0.0f, 0.0f};
    mixer->SetListener(listener);
    mixer->SetPosition(emitter, {0.0f, 0.0f, -5.0f});
    mixer->Play(emitter, Tone(1.0f));
    // The offset (0, 0, -5) lies wholly along the listener's right and has no part along its
    // forward, hence x = 1 and z = 0.
    const engine::AudioVector direction = device->FindVoice(1)->output.direction;
    EXPECT_NEAR(direction.x, 1.0f, 1e-6f);
    EXPECT_NEAR(direction.z, 0.0f, 1e-6f);

    settings.spatialBlend = 0.0f;
    mixer->Configure(emitter, settings);
    RunFrames(1);
    EXPECT_EQ(device->FindVoice(1)->output.direction, engine::AudioVector{}) << "a flat sound has no direction";
}

TEST_F(MixerFixture, DestroyedEmitterStopsAndItsIdStaysDead)
{
    mixer->Play(emitter, Tone(1.0f));
    mixer->DestroyEmitter(emitter);
    EXPECT_TRUE(device->GetVoices().empty());
    const EmitterId reused = mixer->CreateEmitter();
    // The slot is used again, so the index alone cannot tell the old id from the new one.
    EXPECT_EQ(reused.index, emitter.index);
    mixer->Play(emitter, Tone(1.0f));  // the old id must not reach the new emitter
    EXPECT_FALSE(mixer->IsPlaying(reused));
    EXPECT_FALSE(mixer->IsPlaying(emitter));
    EXPECT_EQ(mixer->GetTime(emitter), 0.0);
}

TEST_F(MixerFixture, ReplacingTheDeviceCarriesVoicesOver)
{
    mixer->Play(emitter, Tone(1.0f));
    RunFrames(30);
    auto replacement = std::make_unique<engine::NullAudioDevice>();
    engine::NullAudioDevice* next = replacement.get();
    // The mixer takes over the new device here, so the fixture's `device` must not be read after
    // this line.
    mixer->SetDevice(std::move(replacement));
    ASSERT_NE(next->FindVoice(1), nullptr);
    EXPECT_NEAR(next->FindVoice(1)->offset, 0.5, 1e-6);
}

}  // namespace
