/*
 * Turns voice commands into OpenAL calls on a pool of reused sources. Open and OpenLoopback both
 * fill a State, whose destructor undoes whatever was built if a later step fails. Start takes a
 * source, attaches the clip's shared buffer and records the source under the voice id; Update,
 * Seek, SetPaused and Stop look it up there and do nothing for a voice without one. Stop returns
 * the source to the pool, and EndFrame later frees buffers that neither a voice nor a clip needs.
 * Calls that touch sources or buffers first make this device's context current, because that
 * setting is shared by the whole process.
 */
#include "engine/audio/OpenAlAudioDevice.h"

#include "engine/core/Log.h"

#include <al.h>
#include <alc.h>
#include <alext.h>

#include <algorithm>
#include <unordered_map>

namespace engine {

struct OpenAlAudioDevice::State
{
    // One uploaded clip. The weak pointer does not keep the clip alive, it only tells EndFrame
    // when the clip is gone; `users` counts the voices holding the buffer.
    struct Buffer
    {
        std::weak_ptr<const AudioClip> clip;
        ALuint buffer = 0;
        int users = 0;
    };
    struct Playing
    {
        ALuint source = 0;
        // Stored as an id so that Stop can give the buffer back even after the clip has died.
        std::uint64_t clipId = 0;
    };

    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    bool loopback = false;
    int frequency = 0;
    // An extension function, looked up at run time and set only for loopback.
    LPALCRENDERSAMPLESSOFT renderSamples = nullptr;
    std::string name;
    int createdSources = 0;
    bool reportedShortage = false;
    int reportedErrors = 0;
    std::vector<ALuint> idleSources;
    std::unordered_map<VoiceId, Playing> playing;
    std::unordered_map<std::uint64_t, Buffer> buffers;

    // OpenAL refuses to delete a buffer that a source still holds, so sources go first. The
    // context must stop being current before it is destroyed, and the device closes last.
    ~State()
    {
        if (context) {
            alcMakeContextCurrent(context);
            for (const auto& [voice, entry] : playing)
                alDeleteSources(1, &entry.source);
            if (!idleSources.empty()) alDeleteSources(ALsizei(idleSources.size()), idleSources.data());
            for (const auto& [id, entry] : buffers)
                alDeleteBuffers(1, &entry.buffer);
            alcMakeContextCurrent(nullptr);
            alcDestroyContext(context);
        }
        if (device) alcCloseDevice(device);
    }

    // Errors are logged a few times only: a broken driver would otherwise write a line per voice per frame.
    void Check(const char* what)
    {
        // Reading the error also clears it, so this is done even once the log limit is reached.
        const ALenum error = alGetError();
        if (error == AL_NO_ERROR || reportedErrors >= 8) return;
        ++reportedErrors;
        Log::Error(std::string("OpenAL failed to ") + what + " (error " + std::to_string(error) +
                   "); that voice may stay silent.");
    }

    // Gives a source ready for use, or 0 when there is none. Idle sources are reused before new
    // ones are generated, up to MaxSources. createdSources never goes down, because Stop pools a
    // source and does not delete it.
    ALuint TakeSource()
    {
        if (!idleSources.empty()) {
            const ALuint source = idleSources.back();
            idleSources.pop_back();
            return source;
        }
        ALuint source = 0;
        if (createdSources < MaxSources) {
            // Drops any older error, so that the check after alGenSources speaks for that call
            // alone.
            alGetError();
            alGenSources(1, &source);
            if (alGetError() == AL_NO_ERROR) {
                ++createdSources;
                // Set once per source: neither Apply nor Stop touches these two settings, so they
                // survive pooling.
                alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
                alSourcef(source, AL_ROLLOFF_FACTOR, 0.0f);
                return source;
            }
        }
        if (!reportedShortage)
            Log::Error("OpenAL has no free source for another voice; voices beyond " + std::to_string(createdSources) +
                       " play silently (their time still runs).");
        reportedShortage = true;
        return 0;
    }

    // Uploads a clip at its first use and hands out the same buffer afterwards. Each call adds one
    // user, which Release takes off again: two voices on one clip make one upload and a count of
    // 2.
    ALuint BufferFor(const AudioClipPtr& clip)
    {
        auto found = buffers.find(clip->GetId());
        if (found == buffers.end()) {
            const std::vector<std::int16_t> samples = clip->ToInt16();
            ALuint buffer = 0;
            alGenBuffers(1, &buffer);
            alBufferData(buffer, clip->GetChannels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, samples.data(),
                         ALsizei(samples.size() * sizeof(std::int16_t)), clip->GetFrequency());
            Check("upload a clip");
            found = buffers.emplace(clip->GetId(), Buffer{clip, buffer, 0}).first;
        }
        ++found->second.users;
        return found->second.buffer;
    }

    void Apply(ALuint source, const VoiceOutput& output)
    {
        alSourcef(source, AL_GAIN, std::max(output.gain, 0.0f));
        // OpenAL rejects a negative gain and a pitch of zero, so both are held in range; a pitch
        // of 0 becomes 0.001, almost standing still.
        alSourcef(source, AL_PITCH, std::max(output.pitch, 0.001f));
        alSourcei(source, AL_LOOPING, output.loop ? AL_TRUE : AL_FALSE);
        // OpenAL is right-handed with -Z ahead; the listener frame here has +Z ahead.
        alSource3f(source, AL_POSITION, output.direction.x, output.direction.y, -output.direction.z);
    }

    // Deletes nothing: the unused buffer stays for as long as the clip lives, so starting the clip
    // again needs no new upload.
    void Release(std::uint64_t clipId)
    {
        if (const auto found = buffers.find(clipId); found != buffers.end()) --found->second.users;
    }
};

OpenAlAudioDevice::OpenAlAudioDevice(std::unique_ptr<State> state) : state(std::move(state)) {}

// Defined here because unique_ptr needs the complete State to delete it.
OpenAlAudioDevice::~OpenAlAudioDevice() = default;

namespace {
// `attributes` holds key and value pairs without the closing 0, which is added here after the
// source counts: 112 mono and 16 stereo out of 128. A false return may leave a context in `state`;
// the State destructor destroys it.
bool MakeContext(OpenAlAudioDevice::State& state, std::vector<ALCint> attributes)
{
    attributes.insert(attributes.end(),
                      {ALC_MONO_SOURCES, OpenAlAudioDevice::MaxSources - 16, ALC_STEREO_SOURCES, 16, 0});
    state.context = alcCreateContext(state.device, attributes.data());
    if (!state.context || !alcMakeContextCurrent(state.context)) return false;
    alDistanceModel(AL_NONE);
    alDopplerFactor(0.0f);
    alListenerf(AL_GAIN, 1.0f);
    ALCint frequency = 0;
    // Read back, as the device may run at another rate than the one asked for.
    alcGetIntegerv(state.device, ALC_FREQUENCY, 1, &frequency);
    state.frequency = frequency;
    return true;
}
}  // namespace

std::unique_ptr<OpenAlAudioDevice> OpenAlAudioDevice::Open(const std::string& outputName)
{
    auto state = std::make_unique<State>();
    state->device = alcOpenDevice(outputName.empty() ? nullptr : outputName.c_str());
    if (!state->device) {
        Log::Info("No audio output opens" + (outputName.empty() ? std::string() : " named " + outputName) +
                  "; sound plays on the null device.");
        return nullptr;
    }
    if (!MakeContext(*state, {})) {
        Log::Info("The audio output opened but takes no OpenAL context; sound plays on the null device.");
        return nullptr;
    }
    const ALCchar* name = alcGetString(state->device, ALC_DEVICE_SPECIFIER);
    state->name = name ? name : "OpenAL";
    // make_unique cannot reach the private constructor.
    return std::unique_ptr<OpenAlAudioDevice>(new OpenAlAudioDevice(std::move(state)));
}

std::unique_ptr<OpenAlAudioDevice> OpenAlAudioDevice::OpenLoopback(int frequency)
{
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
        Log::Error("OpenAL has no loopback rendering; no loopback device is made.");
        return nullptr;
    }
    // Extension functions are fetched by name, and a missing one comes back null, so all three are
    // tested before the first is called.
    const auto openLoopback =
        reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    const auto isSupported = reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(
        alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
    auto state = std::make_unique<State>();
    state->renderSamples = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (!openLoopback || !isSupported || !state->renderSamples) {
        Log::Error("OpenAL's loopback functions are missing; no loopback device is made.");
        return nullptr;
    }
    state->device = openLoopback(nullptr);
    if (!state->device || !isSupported(state->device, frequency, ALC_STEREO_SOFT, ALC_FLOAT_SOFT)) {
        Log::Error("OpenAL cannot render stereo floats at " + std::to_string(frequency) +
                   " Hz; no loopback device is made.");
        return nullptr;
    }
    if (!MakeContext(*state, {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                              ALC_FREQUENCY, frequency})) {
        Log::Error("OpenAL's loopback device takes no context; no loopback device is made.");
        return nullptr;
    }
    state->loopback = true;
    state->name = "OpenAL loopback";
    return std::unique_ptr<OpenAlAudioDevice>(new OpenAlAudioDevice(std::move(state)));
}

std::string OpenAlAudioDevice::GetName() const { return state->name; }

void OpenAlAudioDevice::Start(VoiceId voice, const AudioClipPtr& clip, double offset, const VoiceOutput& output)
{
    if (!clip) return;
    alcMakeContextCurrent(state->context);
    // Taken before the buffer, so that a voice left without a source neither uploads its clip nor
    // counts as a user. Such a voice never enters `playing`, and later calls for it pass by.
    const ALuint source = state->TakeSource();
    if (source == 0) return;
    alSourcei(source, AL_BUFFER, ALint(state->BufferFor(clip)));
    state->Apply(source, output);
    alSourcef(source, AL_SEC_OFFSET, float(offset));
    alSourcePlay(source);
    state->Check("start a voice");
    state->playing[voice] = State::Playing{source, clip->GetId()};
}

void OpenAlAudioDevice::Update(VoiceId voice, const VoiceOutput& output)
{
    if (const auto found = state->playing.find(voice); found != state->playing.end()) {
        alcMakeContextCurrent(state->context);
        state->Apply(found->second.source, output);
    }
}

void OpenAlAudioDevice::Seek(VoiceId voice, double offset)
{
    const auto found = state->playing.find(voice);
    if (found == state->playing.end()) return;
    alcMakeContextCurrent(state->context);
    const ALuint source = found->second.source;
    ALint playState = 0;
    // A playing or paused source takes the new offset and keeps its state; a stopped one applies
    // it only at its next play.
    alGetSourcei(source, AL_SOURCE_STATE, &playState);
    alSourcef(source, AL_SEC_OFFSET, float(offset));
    // OpenAL may have run off the end a moment before the mixer; the mixer's time is the one that counts.
    if (playState == AL_STOPPED) alSourcePlay(source);
    state->Check("seek a voice");
}

void OpenAlAudioDevice::SetPaused(VoiceId voice, bool paused)
{
    const auto found = state->playing.find(voice);
    if (found == state->playing.end()) return;
    alcMakeContextCurrent(state->context);
    if (paused)
        alSourcePause(found->second.source);
    else
        alSourcePlay(found->second.source);
}

void OpenAlAudioDevice::Stop(VoiceId voice)
{
    const auto found = state->playing.find(voice);
    if (found == state->playing.end()) return;
    alcMakeContextCurrent(state->context);
    const ALuint source = found->second.source;
    alSourceStop(source);
    // Detaching needs a stopped source. Without it the pooled source would go on holding the
    // buffer, and EndFrame could not delete it.
    alSourcei(source, AL_BUFFER, 0);
    state->Release(found->second.clipId);
    state->idleSources.push_back(source);
    state->playing.erase(found);
}

void OpenAlAudioDevice::EndFrame()
{
    alcMakeContextCurrent(state->context);
    for (auto entry = state->buffers.begin(); entry != state->buffers.end();) {
        // Both must hold: a living clip may be started again, and a voice may still be sounding
        // after its clip is gone.
        if (entry->second.users == 0 && entry->second.clip.expired()) {
            alDeleteBuffers(1, &entry->second.buffer);
            entry = state->buffers.erase(entry);
        } else {
            ++entry;
        }
    }
}

bool OpenAlAudioDevice::IsLoopback() const { return state->loopback; }

int OpenAlAudioDevice::GetOutputFrequency() const { return state->frequency; }

std::vector<float> OpenAlAudioDevice::Render(int frames)
{
    if (!state->loopback || frames <= 0) return {};
    std::vector<float> samples(std::size_t(frames) * 2);
    // Two floats per frame: 441 frames at 44100 Hz are 10 ms and fill 882 floats. The call works
    // on the device, so it needs no current context.
    state->renderSamples(state->device, samples.data(), frames);
    return samples;
}

}  // namespace engine
