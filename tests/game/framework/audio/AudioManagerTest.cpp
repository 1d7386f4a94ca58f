/*
 * Drives the sound manager through one-shot effects, loops, music and animation events, and checks
 * the sources it sets up. Volumes and mutes live in the saved settings: tests write them there,
 * and the manager's setters are expected to update both the settings and the sources already
 * playing. The sources are pooled copies of two templates, so the pool shows whether a copy was
 * made or reused. One-shots close by game time, which the tests move on with RunFor.
 */
#include "game/framework/audio/AudioManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorAssets.h"
#include "game/framework/audio/AudioEvent.h"
#include "game/framework/resources/SceneNodePool.h"
#include "game/framework/save/SaveData.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <filesystem>

using engine::AudioSource;
using engine::SceneObject;
using engine::Vector3;
using game::AudioManager;
using game::AudioType;

namespace {
// Builds both templates in code, each a root with one AudioSource that does not play on awake. A
// copy that is heard in a test was therefore started by a call and not by its own creation.
void RegisterSoundTemplates()
{
    for (const char* path : {"Prefabs/Sound/EffectClip", "Prefabs/Sound/BgmClip"})
        engine::TemplateRegistry::Register(
            path, [](SceneObject& root) { root.AddComponent<AudioSource>()->SetPlayOnAwake(false); });
}

// Registers the templates before each test body but leaves the manager unmade, so that a test can
// still change what the manager will find.
class Audio : public testing_support::EngineFixture
{
protected:
    Audio() { RegisterSoundTemplates(); }

    // Creates the manager on the first call and keeps the pointer. The test on missing clips
    // relies on this: it swaps the assets root and the templates first, which would come too late
    // if the constructor had made the manager.
    AudioManager* Manager()
    {
        if (!manager) manager = AudioManager::Instance();
        return manager;
    }
    game::SystemData& Settings() { return game::SaveData::Instance().SystemData; }
    // Adds up the copies of every pool, whatever its name. An unchanged sum after a play means
    // that a closed copy was used again.
    std::size_t PooledCopies()
    {
        std::size_t count = 0;
        for (const auto& [name, copies] : game::SceneNodePool::Instance()->ObjectPools)
            count += copies.size();
        return count;
    }

    AudioManager* manager = nullptr;
};
}  // namespace

TEST_F(Audio, EverySoundIdHasItsClipFromTheShippedAssets)
{
    // The size alone would also fit a table with null clips, so each entry is tested for a clip
    // with a length as well.
    ASSERT_EQ(Manager()->clipDic.size(), std::size_t(game::AudioTypeCount));
    for (const auto& [type, clip] : Manager()->clipDic) {
        ASSERT_TRUE(clip) << game::ToString(type);
        EXPECT_GT(clip->GetLength(), 0.0f) << game::ToString(type);
    }
    // The names also appear in asset paths such as Audio/knife, so a different spelling would miss
    // the clip.
    EXPECT_EQ(game::ToString(AudioType::knife), "knife");
    EXPECT_EQ(game::ToString(AudioType::zombieBGM), "zombieBGM");
    EXPECT_FALSE(log.HasError("Audio/"));
}

TEST_F(Audio, OneShotsSetClipPitchBlendAndVolumeAndCloseAfterTheClipsLength)
{
    // A volume other than 1 makes it visible that the setting reaches each source.
    Settings().EffectVolume = 0.6f;
    // One row for each way to call PlaySound. The lambdas capture nothing, because only then do
    // they convert to a plain function pointer; this is why the placed rows write the position out
    // again instead of using the local variable.
    struct Case
    {
        const char* name;
        void (*play)(AudioManager&);
        float pitch;
        float spatialBlend;
        bool placed;
    };
    const Vector3 where{3.0f, 1.0f, -2.0f};
    static const Case cases[] = {
        {"by id", [](AudioManager& m) { m.PlaySound(AudioType::click); }, 1.0f, 0.0f, false},
        {"by clip", [](AudioManager& m) { m.PlaySound(m.GetAudioClipByType(AudioType::click), 1.5f); }, 1.5f, 0.0f,
         false},
        {"by id, placed",
         [](AudioManager& m) {
             m.PlaySound(AudioType::click, Vector3{3.0f, 1.0f, -2.0f}, 0.5f);
         },
         0.5f, 1.0f, true},
        {"by clip, placed",
         [](AudioManager& m) {
             m.PlaySound(m.GetAudioClipByType(AudioType::click), Vector3{3.0f, 1.0f, -2.0f}, 2.0f);
         },
         2.0f, 1.0f, true},
    };
    // Taken from the clip itself, so the timing below still fits if the asset is replaced by a
    // longer or shorter one.
    const float length = Manager()->GetAudioClipByType(AudioType::click)->GetLength();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t before = Manager()->effects.size();
        c.play(*Manager());
        ASSERT_EQ(Manager()->effects.size(), before + 1);
        AudioSource* source = Manager()->effects.back().Get();
        EXPECT_EQ(source->GetClip(), Manager()->GetAudioClipByType(AudioType::click));
        EXPECT_FLOAT_EQ(source->GetPitch(), c.pitch);
        EXPECT_FLOAT_EQ(source->GetSpatialBlend(), c.spatialBlend);
        EXPECT_FLOAT_EQ(source->GetVolume(), 0.6f);
        EXPECT_TRUE(source->IsPlaying());
        EXPECT_EQ(source->GetTransform()->GetParent(), Manager()->GetTransform());
        // Flat sounds have a spatial blend of 0, so their position does not matter and is not
        // checked.
        if (c.placed) {
            EXPECT_EQ(source->GetTransform()->GetPosition(), where);
        }
        // Closed by game time after the clip's own length, whatever the pitch.
        RunFor(length - 0.05f, 0.01f);
        // The two checks enclose the closing time: still active 0.05 s before the clip's length
        // and inactive 0.05 s after it, with steps of 0.01 s.
        EXPECT_TRUE(source->GetSceneObject()->IsActiveSelf());
        RunFor(0.1f, 0.01f);
        EXPECT_FALSE(source->GetSceneObject()->IsActiveSelf());
    }
    // Each play reused the one closed copy, and each listed it again.
    EXPECT_EQ(PooledCopies(), 1u);
    EXPECT_EQ(Manager()->effects.size(), 4u);
}

TEST_F(Audio, MutedEffectsSkipOneShotsButLoopsPlaySilently)
{
    Settings().MuteEffect = true;
    Manager()->PlaySound(AudioType::click);
    Manager()->PlaySound(AudioType::buy, Vector3{1.0f, 0.0f, 0.0f}, 1.0f);
    // A muted one-shot is dropped before a copy is taken from the pool, both for the flat and for
    // the placed call.
    EXPECT_EQ(PooledCopies(), 0u);
    EXPECT_TRUE(Manager()->effects.empty());

    // A loop is started even while muted, because it may outlast the mute. It runs at volume 0 and
    // can be made audible later without a new call.
    AudioSource* loop = Manager()->PlayLoopSound(AudioType::Fire);
    ASSERT_NE(loop, nullptr);
    EXPECT_TRUE(loop->IsPlaying());
    EXPECT_TRUE(loop->IsLoop());
    EXPECT_FLOAT_EQ(loop->GetVolume(), 0.0f);
    EXPECT_FLOAT_EQ(loop->GetSpatialBlend(), 0.0f);
    // The manager never closes a loop.
    RunFor(Manager()->GetAudioClipByType(AudioType::Fire)->GetLength() + 1.0f, 0.05f);
    EXPECT_TRUE(loop->GetSceneObject()->IsActiveSelf());

    Manager()->MuteEffect(false);
    EXPECT_FALSE(Settings().MuteEffect);
    // Unmuting reaches the loop that is already running and gives it the effect volume, which is 1
    // until the next call lowers it to 0.3.
    EXPECT_FLOAT_EQ(loop->GetVolume(), 1.0f);
    Manager()->ChangeEffectVolume(0.3f);
    EXPECT_FLOAT_EQ(Settings().EffectVolume, 0.3f);
    EXPECT_FLOAT_EQ(loop->GetVolume(), 0.3f);
}

TEST_F(Audio, MusicUsesOneSourceAndFollowsItsMute)
{
    // Before any music, a mute changes nothing, not even the setting.
    Manager()->MuteBgm(true);
    EXPECT_FALSE(Settings().MuteBgm);
    EXPECT_FALSE(Manager()->bgm);
    // Stopping is allowed before there is a music source and must not fail.
    Manager()->StopBgm();

    // Written straight into the settings, because the manager's own MuteBgm changes nothing until
    // a source exists.
    Settings().MuteBgm = true;
    Settings().BgmVolume = 0.7f;
    Manager()->ChangeBgm(AudioType::mainbgm);
    ASSERT_TRUE(Manager()->bgm);
    AudioSource* music = Manager()->bgm.Get();
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_TRUE(music->IsLoop());
    // Muted music plays on at volume 0 instead of being skipped, so that unmuting can bring it in
    // at the stored 0.7.
    EXPECT_FLOAT_EQ(music->GetVolume(), 0.0f);

    Manager()->MuteBgm(false);
    EXPECT_FALSE(Settings().MuteBgm);
    EXPECT_FLOAT_EQ(music->GetVolume(), 0.7f);

    // Moves the play position well away from 0. Without this the time check after the change would
    // pass even if the position had been kept.
    RunFor(0.5f, 0.05f);
    Manager()->ChangeBgm(AudioType::zombieBGM);
    // The same source gets the new clip, so two tracks can't sound at once.
    EXPECT_EQ(Manager()->bgm.Get(), music);
    EXPECT_EQ(music->GetClip(), Manager()->GetAudioClipByType(AudioType::zombieBGM));
    EXPECT_LT(music->GetTime(), 0.01f);

    // The same track again starts over.
    RunFor(0.5f, 0.05f);
    Manager()->ChangeBgm(AudioType::zombieBGM);
    EXPECT_LT(music->GetTime(), 0.01f);

    Manager()->ChangeBgmVolume(0.2f);
    EXPECT_FLOAT_EQ(music->GetVolume(), 0.2f);
    EXPECT_FLOAT_EQ(Settings().BgmVolume, 0.2f);
    Manager()->StopBgm();
    EXPECT_FALSE(music->IsPlaying());
}

TEST_F(Audio, AMusicSourceDestroyedWithThePoolIsReplaced)
{
    Manager()->ChangeBgm(AudioType::mainbgm);
    // The music source is a pooled copy, so emptying the pool takes it along. After the next frame
    // the manager's reference tests false instead of pointing at a destroyed object.
    game::SceneNodePool::Instance()->RemoveAll();
    RunFrames(1);
    EXPECT_FALSE(Manager()->bgm);
    // A reference to a destroyed source counts as no music yet, so a new source is made.
    Manager()->ChangeBgm(AudioType::mainbgm);
    ASSERT_TRUE(Manager()->bgm);
    EXPECT_TRUE(Manager()->bgm->IsPlaying());
}

TEST_F(Audio, MissingClipsAndTemplatesAreLoggedAndTheirPlaysFail)
{
    // Kept so that the root can be put back as soon as the manager exists. Only the manager's own
    // loading is meant to see the empty folder.
    const std::filesystem::path shipped = engine::Resources::GetAssetsRoot();
    const std::filesystem::path empty = DataDir() / "no-assets";
    std::filesystem::create_directories(empty);
    engine::Resources::SetAssetsRoot(empty);
    // Drops assets that are still loaded, since a cached clip might be found in spite of the empty
    // root.
    engine::Resources::UnloadUnusedAssets();
    engine::TemplateRegistry::Clear();  // every suite registers its templates per test
    // Only the music template is registered again. Effects thus lack both clip and template, while
    // music lacks just its clip.
    engine::TemplateRegistry::Register(
        "Prefabs/Sound/BgmClip", [](SceneObject& root) { root.AddComponent<AudioSource>()->SetPlayOnAwake(false); });
    // This call creates the manager and is the step that logs the errors checked below, so it has
    // to stand between the two changes of the root.
    Manager();
    engine::Resources::SetAssetsRoot(shipped);

    EXPECT_TRUE(log.HasError("Assets file path not be found in Resources: Audio/mainbgm"));
    EXPECT_TRUE(log.HasError("Assets file path not be found in Resources: Audio/knife"));
    EXPECT_TRUE(log.HasError("Assets file path not be found in Resources: Prefabs/Sound/EffectClip"));
    EXPECT_FALSE(Manager()->GetAudioClipByType(AudioType::click));
    // Emptied so that the errors checked next come from the plays and not from the creation.
    log.Clear();
    Manager()->PlaySound(AudioType::click);
    EXPECT_TRUE(log.HasError("the clip asked for is missing; nothing is played"));
    Manager()->ChangeBgm(AudioType::mainbgm);  // its template is there; the clip alone is missing
    EXPECT_FALSE(Manager()->bgm);
    // A failed loop is reported by a null result, so a caller has to test the pointer before using
    // it.
    EXPECT_EQ(Manager()->PlayLoopSound(AudioType::Fire), nullptr);
    // A clip that exists still cannot play without its template.
    const engine::AudioClipPtr beep = engine::AudioClip::FromFloat("beep", 1, 8000, std::vector<float>(800));
    // The clip has 800 samples at 8000 a second, so 0.1 s of valid sound. With the clip in order,
    // the template is the one thing missing.
    Manager()->PlaySound(beep, 1.0f);
    EXPECT_TRUE(log.HasError("no sound source template Prefabs/Sound/EffectClip; nothing is played"));
    EXPECT_TRUE(Manager()->effects.empty());
    // The failed plays leave nothing behind, neither a listed effect nor a pool entry. This
    // includes the music call, whose template was there.
    EXPECT_TRUE(game::SceneNodePool::Instance()->ObjectPools.empty());
}

TEST_F(Audio, AnimationEventsOfAModelPlayPlacedSoundsAtItsPitch)
{
    SceneObject* model = SceneObject::Create("Zombie");
    model->GetTransform()->SetPosition(Vector3{5.0f, 0.0f, 5.0f});
    auto* events = model->AddComponent<game::AudioEvent>();
    // This model has no Animator, so the setup that adds a hit sound to the knife animation is
    // switched off.
    events->_addKnifeAudio = false;
    events->_pitch = 0.8f;

    // The message arrives once with an int and once with a string. Both must find their sound, the
    // string by the name of its id.
    model->SendMessage("PlaySound", int(AudioType::enemyDie));
    model->SendMessage("PlaySound", std::string("sneer2"));
    ASSERT_EQ(Manager()->effects.size(), 2u);
    // Pitch and place come from the model, not from the message: the component's 0.8 and the
    // model's position.
    for (const auto& source : Manager()->effects) {
        EXPECT_FLOAT_EQ(source->GetPitch(), 0.8f);
        EXPECT_FLOAT_EQ(source->GetSpatialBlend(), 1.0f);
        EXPECT_EQ(source->GetTransform()->GetPosition(), (Vector3{5.0f, 0.0f, 5.0f}));
    }
    EXPECT_EQ(Manager()->effects[1]->GetClip(), Manager()->GetAudioClipByType(AudioType::sneer2));

    // Its own source is made once, not playing on start, and plays at its pitch and the effect volume.
    Settings().EffectVolume = 0.4f;
    events->PlaySoundBySelf(Manager()->GetAudioClipByType(AudioType::Build));
    ASSERT_TRUE(events->_selfAudioSource);
    EXPECT_TRUE(events->_selfAudioSource->IsPlaying());
    EXPECT_FLOAT_EQ(events->_selfAudioSource->GetVolume(), 0.4f);
    EXPECT_FLOAT_EQ(events->_selfAudioSource->GetPitch(), 0.8f);
    events->StopSelfSound();
    EXPECT_FALSE(events->_selfAudioSource->IsPlaying());

    Settings().MuteEffect = true;
    // The source made by the first call still exists, but under the mute the call doesn't start
    // it.
    events->PlaySoundBySelf(Manager()->GetAudioClipByType(AudioType::Build));
    EXPECT_FALSE(events->_selfAudioSource->IsPlaying());
}

TEST_F(Audio, PlayingBySelfNeverTakesOverASourceTheModelAlreadyHas)
{
    SceneObject* model = SceneObject::Create("Car");
    auto* engineSound = model->AddComponent<engine::AudioSource>();
    // This clip marks the source. If PlaySoundBySelf had borrowed it, the clip would now be Build.
    engineSound->SetClip(Manager()->GetAudioClipByType(AudioType::Fire));
    auto* events = model->AddComponent<game::AudioEvent>();
    events->_addKnifeAudio = false;
    events->PlaySoundBySelf(Manager()->GetAudioClipByType(AudioType::Build));
    ASSERT_TRUE(events->_selfAudioSource);
    EXPECT_NE(events->_selfAudioSource.Get(), engineSound);
    EXPECT_EQ(engineSound->GetClip(), Manager()->GetAudioClipByType(AudioType::Fire));
    EXPECT_EQ(events->_selfAudioSource->GetClip(), Manager()->GetAudioClipByType(AudioType::Build));
}

TEST_F(Audio, AModelsKnifeAnimationGetsTheHitSoundAtItsStart)
{
    // The smallest controller that will do: one looping clip of 0.5 s as the single state of a
    // single layer.
    const auto controller = engine::AnimatorAssets::ParseController(R"({
      "clips": [{"name": "Knife", "loop": true, "length": 0.5}],
      "layers": [{"name": "Base", "states": [{"name": "Knife", "clip": "Knife"}]}]})",
                                                                    "knife.controller.json", DataDir());
    ASSERT_NE(controller, nullptr);
    SceneObject* model = SceneObject::Create("Soldier");
    auto* animator = model->AddComponent<engine::Animator>();
    animator->SetRuntimeAnimatorController(controller);
    auto* events = model->AddComponent<game::AudioEvent>();
    // Lets a frame pass so that the component has set up its own controller before the checks read
    // it.
    RunFrames(1);
    ASSERT_TRUE(events->mController);
    // The animator has to run the component's controller, because the added event sits on the clip
    // in there.
    EXPECT_EQ(animator->GetRuntimeAnimatorController(), events->mController);
    const auto clip = events->mController->GetClip("Knife");
    ASSERT_EQ(clip->GetEvents().size(), 1u);
    EXPECT_EQ(clip->GetEvents()[0].functionName, "PlaySound");
    EXPECT_FLOAT_EQ(clip->GetEvents()[0].time, 0.0f);
    // The shared controller is untouched; only this model hears the hit.
    EXPECT_TRUE(controller->GetAnimationClips().front()->GetEvents().empty());

    // 0.6 s is longer than the 0.5 s clip, so the loop has begun again and the event at time 0 has
    // had its turn. The number of sounds is left open and only the first is examined.
    RunFor(0.6f);
    ASSERT_FALSE(Manager()->effects.empty());
    EXPECT_EQ(Manager()->effects.front()->GetClip(), Manager()->GetAudioClipByType(AudioType::knifeHit));
}
