// Cost of the audio timeline per frame against OpenAL doing the mixing: the mixer's advance-and-sync of placed
// voices on the null device, the same with OpenAL's loopback mixing one frame of output, and the synthesiser
// rendering the longest preset (done once per id at load).
#include "engine/audio/AudioAssets.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/audio/OpenAlAudioDevice.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace {
engine::AudioClipPtr Tone() { return engine::AudioClip::FromFloat("tone", 1, 22050, std::vector<float>(22050, 0.25f)); }

void FillMixer(engine::AudioMixer& mixer, int voices)
{
    engine::EmitterSettings settings;
    settings.loop = true;
    settings.spatialBlend = 1.0f;
    const auto clip = Tone();
    for (int i = 0; i < voices; ++i) {
        const auto emitter = mixer.CreateEmitter();
        mixer.Configure(emitter, settings);
        mixer.SetPosition(emitter, {float(i % 8), 0.0f, float(i / 8)});
        mixer.Play(emitter, clip);
    }
}

void MixerFrameOnNullDevice(benchmark::State& state)
{
    engine::AudioMixer mixer(std::make_unique<engine::NullAudioDevice>());
    FillMixer(mixer, int(state.range(0)));
    float angle = 0.0f;
    for (auto _ : state) {
        engine::ListenerPose pose;
        pose.position.x = angle += 0.01f;  // a moving listener: every voice's output changes
        mixer.SetListener(pose);
        mixer.Advance(1.0 / 60.0);
        mixer.Sync();
    }
}
BENCHMARK(MixerFrameOnNullDevice)->Arg(16)->Arg(64);

void MixerFrameOnOpenAlLoopback(benchmark::State& state)
{
    auto device = engine::OpenAlAudioDevice::OpenLoopback(44100);
    if (!device) {
        state.SkipWithError("no loopback rendering in this OpenAL");
        return;
    }
    engine::OpenAlAudioDevice* loopback = device.get();
    engine::AudioMixer mixer(std::move(device));
    FillMixer(mixer, int(state.range(0)));
    float angle = 0.0f;
    for (auto _ : state) {
        engine::ListenerPose pose;
        pose.position.x = angle += 0.01f;
        mixer.SetListener(pose);
        mixer.Advance(1.0 / 60.0);
        mixer.Sync();
        benchmark::DoNotOptimize(loopback->Render(735));
    }
}
BENCHMARK(MixerFrameOnOpenAlLoopback)->Arg(16)->Arg(64);

void SynthesiseBattleMusic(benchmark::State& state)
{
    const char* root = std::getenv("SH_ASSETS_DIR");
    for (auto _ : state)
        benchmark::DoNotOptimize(engine::AudioAssets::Load(root ? root : "assets", "Audio/zombieBGM"));
}
BENCHMARK(SynthesiseBattleMusic)->Unit(benchmark::kMillisecond);
}  // namespace
