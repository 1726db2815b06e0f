/*
 * Implements the audio backend over OpenAL, mapping voice ids to OpenAL sources and clip contents
 * to shared buffers. Impl owns the device, context, sources and buffers; a factory function fills
 * it step by step, and its destructor frees what was made if a step throws. SetClip attaches a
 * buffer, or leaves the voice waiting while the clip's samples are still being made; Play or a
 * later Advance then attaches it. On a loopback device, Advance also turns elapsed time into
 * rendered samples, while a real device plays by its own clock.
 */
#include "engine/audio/openal_backend.h"

#include <AL/al.h>
#include <AL/alc.h>
#if defined(__EMSCRIPTEN__)
// The browser's OpenAL has no alext.h (OpenAL Soft's copy clashes with its headers) and no
// loopback device: the names below only let the loopback code compile, and FindLoopback never
// finds the extension there.
using LPALCLOOPBACKOPENDEVICESOFT = ALCdevice* (*)(const ALCchar*);
using LPALCISRENDERFORMATSUPPORTEDSOFT = ALCboolean (*)(ALCdevice*, ALCsizei, ALCenum, ALCenum);
using LPALCRENDERSAMPLESSOFT = void (*)(ALCdevice*, ALCvoid*, ALCsizei);
constexpr ALCint ALC_FORMAT_CHANNELS_SOFT = 0x1990;
constexpr ALCint ALC_FORMAT_TYPE_SOFT = 0x1991;
constexpr ALCint ALC_MONO_SOFT = 0x1500;
constexpr ALCint ALC_FLOAT_SOFT = 0x1406;
#else
#include <AL/alext.h>
#endif

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/audio/audio_clip.h"

namespace Engine {

namespace {

// The pointers stay null when the extension is absent, which is what LoopbackAvailable and
// OpenLoopback test for.
struct LoopbackEntryPoints {
    LPALCLOOPBACKOPENDEVICESOFT open = nullptr;
    LPALCISRENDERFORMATSUPPORTEDSOFT supported = nullptr;
    LPALCRENDERSAMPLESSOFT render = nullptr;
};

template <class F>
F Entry(const char* name) {
    // The lookup returns an untyped pointer, so F has to match the real signature of the named
    // function.
    return reinterpret_cast<F>(alcGetProcAddress(nullptr, name));
}

LoopbackEntryPoints FindLoopback() {
    LoopbackEntryPoints found;
    if (alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback") != ALC_TRUE)
        return found;
    found.open = Entry<LPALCLOOPBACKOPENDEVICESOFT>("alcLoopbackOpenDeviceSOFT");
    found.supported = Entry<LPALCISRENDERFORMATSUPPORTEDSOFT>("alcIsRenderFormatSupportedSOFT");
    found.render = Entry<LPALCRENDERSAMPLESSOFT>("alcRenderSamplesSOFT");
    return found;
}

// alGetError also clears the error it returns. Callers clear it once before the call they check,
// so that an older error is not blamed on that call.
void ThrowOnAlError(const char* what) {
    const ALenum error = alGetError();
    if (error != AL_NO_ERROR)
        throw AudioDeviceError(std::string("OpenAL: ") + what + " failed (error " +
                               std::to_string(error) + ")");
}

}  // namespace

struct OpenAlBackend::Impl {
    struct Voice {
        ALuint source = 0;
        // False when the source has no buffer, including when a released clip had no samples to
        // give; Play then does nothing.
        bool hasClip = false;
        // A clip of known length whose samples are still being made: the voice holds it and,
        // when asked to play, starts it from its beginning as soon as the samples are there.
        const AudioClip* awaited = nullptr;
        bool playWhenReady = false;
    };

    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    LPALCRENDERSAMPLESSOFT render = nullptr;  // set for a loopback device only
    int sampleRate = 44100;
    double pendingFrames = 0.0;
    std::vector<float> rendered;
    std::map<VoiceId, Voice> voices;
    // Voices playing the same content share one buffer, which stays until the backend is
    // destroyed.
    std::map<std::uint64_t, ALuint> buffers;  // by AudioClip::ContentId
    // The sources SetPaused itself paused, so that resuming does not start ones that were already
    // stopped.
    std::vector<ALuint> pausedSources;
    bool paused = false;
    // Starts at 1 because AudioSource uses 0 to mean that it has no voice.
    VoiceId nextId = 1;

    // Also cleans up after a factory function that threw halfway, when the context or the device
    // may still be null.
    ~Impl() {
        if (context) {
            MakeCurrent();
            // Sources go before buffers, since OpenAL refuses to delete a buffer that is still
            // attached to a source. The context must likewise go before its device is closed.
            for (auto& [id, voice] : voices)
                alDeleteSources(1, &voice.source);
            for (auto& [key, buffer] : buffers)
                alDeleteBuffers(1, &buffer);
            alcMakeContextCurrent(nullptr);
            alcDestroyContext(context);
        }
        if (device)
            alcCloseDevice(device);
    }

    // The current context is process-wide; several backends may live at once (tests).
    void MakeCurrent() const {
        if (alcGetCurrentContext() != context)
            alcMakeContextCurrent(context);
    }

    // Makes the context current as well, so callers can make OpenAL calls on the voice straight
    // away. An unknown id throws instead of adding an entry, as operator[] would.
    Voice& At(VoiceId id) {
        auto it = voices.find(id);
        if (it == voices.end())
            throw std::out_of_range("OpenAlBackend: unknown voice " + std::to_string(id));
        MakeCurrent();
        return it->second;
    }

    ALuint Cached(const AudioClip& clip) const {
        auto it = buffers.find(clip.ContentId());
        return it != buffers.end() ? it->second : 0;
    }

    // A clip released elsewhere whose samples this device never saw has none to give: 0.
    ALuint Buffer(const AudioClip& clip) {
        if (const ALuint cached = Cached(clip))
            return cached;
        if (clip.SamplesReleased())
            return 0;
        ALuint buffer = 0;
        // Drops any older error so that the checks below report on this upload.
        alGetError();
        alGenBuffers(1, &buffer);
        ThrowOnAlError("making a buffer");
        const auto& samples = clip.Samples();
        // The size is in bytes, not samples. Any channel count other than 2 is uploaded as mono.
        alBufferData(buffer, clip.Channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16,
                     samples.data(), static_cast<ALsizei>(samples.size() * sizeof(samples[0])),
                     clip.SampleRate());
        // On refusal the buffer is deleted and nothing is cached, so a later attempt starts
        // afresh.
        if (alGetError() != AL_NO_ERROR) {
            alDeleteBuffers(1, &buffer);
            throw AudioDeviceError("OpenAL: the clip \"" + clip.name + "\" was refused");
        }
        // alBufferData has copied the samples by now, so the clip may drop its own. The cache
        // entry lets later voices use this content without them.
        buffers.emplace(clip.ContentId(), buffer);
        if (clip.ReleasesAfterUpload())
            clip.ReleaseSamples();
        return buffer;
    }

    // Whether the clip has no samples yet, only a length: a loop still being made. Its samples
    // may already have been uploaded and released (by another voice), so the cache comes first.
    // Asking a clip made on demand for its samples makes them, so it never waits.
    bool StillMaking(const AudioClip& clip) const {
        return clip.Frames() > 0 && !Cached(clip) && !clip.SamplesReleased() &&
               clip.Samples().empty();
    }

    // Gives the voice its clip's buffer once the clip has samples; false while it has none.
    bool Attach(Voice& voice) {
        if (!voice.awaited || StillMaking(*voice.awaited))
            return false;
        const ALuint buffer = Buffer(*voice.awaited);
        alSourcei(voice.source, AL_BUFFER, static_cast<ALint>(buffer));
        // Buffer may return 0 for a clip released elsewhere. The wait still ends and true is
        // returned, but the voice has nothing to play.
        voice.hasClip = buffer != 0;
        voice.awaited = nullptr;
        return true;
    }

    void StartAwaited() {
        for (auto& [id, voice] : voices) {
            // Attach runs just for voices that were asked to play; the others keep waiting until
            // Play tries it.
            if (voice.playWhenReady && Attach(voice)) {
                voice.playWhenReady = false;
                alSourcePlay(voice.source);
            }
        }
    }

    ALint State(ALuint source) const {
        // Stays the answer if the query fails and writes nothing.
        ALint state = AL_INITIAL;
        alGetSourcei(source, AL_SOURCE_STATE, &state);
        return state;
    }

    void OpenContext(const ALCint* attributes) {
        // Stored before the check, so that Impl's destructor destroys a context that was made but
        // could not be made current.
        context = alcCreateContext(device, attributes);
        if (!context || alcMakeContextCurrent(context) != ALC_TRUE)
            throw AudioDeviceError("OpenAL: the device gave no context");
        // Reads back the rate the device really uses, which may differ from the one asked for.
        // Advance relies on it to turn seconds into frames.
        ALCint frequency = 0;
        alcGetIntegerv(device, ALC_FREQUENCY, 1, &frequency);
        if (frequency > 0)
            sampleRate = frequency;
    }
};

OpenAlBackend::OpenAlBackend(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

// Defined here because unique_ptr needs the complete Impl to delete it.
OpenAlBackend::~OpenAlBackend() = default;

std::unique_ptr<OpenAlBackend> OpenAlBackend::OpenDefault() {
    auto impl = std::make_unique<Impl>();
    impl->device = alcOpenDevice(nullptr);
    if (!impl->device)
        throw AudioDeviceError("no sound device could be opened");
#if defined(__EMSCRIPTEN__)
    // The browser's OpenAL refuses a context with attributes it does not know.
    impl->OpenContext(nullptr);
#else
    // Nothing here uses effect slots. OpenAL Soft makes the state of every voice up front (256 of
    // them), each with room for every auxiliary send, so asking for none saves that room.
    constexpr ALCint kMaxAuxiliarySends = 0x20003;  // ALC_MAX_AUXILIARY_SENDS, from EFX
    // A list of name and value pairs ended by a zero: here, no auxiliary sends.
    const ALCint attributes[] = {kMaxAuxiliarySends, 0, 0};
    impl->OpenContext(attributes);
#endif
    // make_unique cannot reach the private constructor, hence the plain new.
    return std::unique_ptr<OpenAlBackend>(new OpenAlBackend(std::move(impl)));
}

bool OpenAlBackend::LoopbackAvailable() {
    const LoopbackEntryPoints entry = FindLoopback();
    return entry.open && entry.supported && entry.render;
}

std::unique_ptr<OpenAlBackend> OpenAlBackend::OpenLoopback(int sampleRate) {
    const LoopbackEntryPoints entry = FindLoopback();
    if (!entry.open || !entry.supported || !entry.render)
        throw AudioDeviceError("OpenAL: the loopback extension is missing");
    auto impl = std::make_unique<Impl>();
    impl->device = entry.open(nullptr);
    if (!impl->device)
        throw AudioDeviceError("OpenAL: no loopback device could be opened");
    // Checked before the context is made, because the attributes below ask for exactly this
    // format.
    if (entry.supported(impl->device, sampleRate, ALC_MONO_SOFT, ALC_FLOAT_SOFT) != ALC_TRUE)
        throw AudioDeviceError("OpenAL: the loopback device cannot render mono float samples");
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                 ALC_MONO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT,
                                 ALC_FLOAT_SOFT,
                                 ALC_FREQUENCY,
                                 sampleRate,
                                 0};
    impl->OpenContext(attributes);
    // A non-null render is what marks the backend as loopback for Name, Advance and Render.
    impl->render = entry.render;
    return std::unique_ptr<OpenAlBackend>(new OpenAlBackend(std::move(impl)));
}

std::string_view OpenAlBackend::Name() const {
    return impl_->render ? "OpenAL loopback" : "OpenAL";
}

VoiceId OpenAlBackend::CreateVoice() {
    impl_->MakeCurrent();
    ALuint source = 0;
    alGetError();
    alGenSources(1, &source);
    ThrowOnAlError("making a source");
    // Relative to the listener at OpenAL's default position of zero, a new voice is heard as if at
    // the listener until SetPosition says otherwise.
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    const VoiceId id = impl_->nextId++;
    impl_->voices.emplace(id, Impl::Voice{source, false});
    return id;
}

void OpenAlBackend::DestroyVoice(VoiceId voice) {
    // Copied out first, because the entry holding it is erased below.
    const ALuint source = impl_->At(voice).source;
    alDeleteSources(1, &source);
    // OpenAL may give a deleted source's name to a new one, which a leftover entry could then
    // wrongly resume.
    std::erase(impl_->pausedSources, source);
    impl_->voices.erase(voice);
}

void OpenAlBackend::SetClip(VoiceId voice, const AudioClip* clip) {
    Impl::Voice& entry = impl_->At(voice);
    // OpenAL rejects a new buffer on a source that is playing or paused, so it is stopped first.
    alSourceStop(entry.source);
    entry.playWhenReady = false;
    entry.awaited = clip && impl_->StillMaking(*clip) ? clip : nullptr;
    // Stays 0 for no clip, an empty clip or one still being made; setting buffer 0 detaches the
    // old clip.
    const ALuint buffer = clip && clip->Frames() > 0 && !entry.awaited ? impl_->Buffer(*clip) : 0;
    alSourcei(entry.source, AL_BUFFER, static_cast<ALint>(buffer));
    entry.hasClip = buffer != 0;
}

void OpenAlBackend::SetGain(VoiceId voice, float gain) {
    alSourcef(impl_->At(voice).source, AL_GAIN, gain);
}

void OpenAlBackend::SetPitch(VoiceId voice, float pitch) {
    alSourcef(impl_->At(voice).source, AL_PITCH, pitch);
}

void OpenAlBackend::SetLooping(VoiceId voice, bool loop) {
    alSourcei(impl_->At(voice).source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

void OpenAlBackend::SetPosition(VoiceId voice, std::optional<glm::vec3> position) {
    const ALuint source = impl_->At(voice).source;
    // Without a position the source sits at zero relative to the listener, so it follows the
    // listener wherever it moves.
    const glm::vec3 at = position.value_or(glm::vec3(0.0f));
    alSourcei(source, AL_SOURCE_RELATIVE, position ? AL_FALSE : AL_TRUE);
    alSource3f(source, AL_POSITION, at.x, at.y, at.z);
}

void OpenAlBackend::Play(VoiceId voice) {
    Impl::Voice& entry = impl_->At(voice);
    // The samples may have arrived since SetClip, so attaching is tried once more before the start
    // is put off to Advance.
    if (entry.awaited && !impl_->Attach(entry)) {
        entry.playWhenReady = true;
        return;
    }
    if (!entry.hasClip)
        return;
    // Playing a playing source restarts it from its beginning.
    alSourcePlay(entry.source);
}

void OpenAlBackend::Stop(VoiceId voice) {
    Impl::Voice& entry = impl_->At(voice);
    entry.playWhenReady = false;
    const ALuint source = entry.source;
    alSourceStop(source);
    // Rewinding returns the source to its initial state with an offset of 0, so PlaybackTime reads
    // 0 after a stop.
    alSourceRewind(source);
    // Without this, a voice stopped during a pause would stay listed for resuming.
    std::erase(impl_->pausedSources, source);
}

bool OpenAlBackend::IsPlaying(VoiceId voice) const {
    const Impl::Voice& entry = impl_->At(voice);
    if (entry.playWhenReady)
        return true;
    const ALint state = impl_->State(entry.source);
    // A source held by SetPaused still counts as playing, so pausing does not look like the end of
    // the clip.
    return state == AL_PLAYING || (state == AL_PAUSED && impl_->paused);
}

float OpenAlBackend::PlaybackTime(VoiceId voice) const {
    ALfloat seconds = 0.0f;
    alGetSourcef(impl_->At(voice).source, AL_SEC_OFFSET, &seconds);
    return seconds;
}

void OpenAlBackend::SetListener(const ListenerState& listener) {
    impl_->MakeCurrent();
    // OpenAL expects six floats here, the forward vector followed by the up vector.
    const ALfloat orientation[] = {listener.forward.x, listener.forward.y, listener.forward.z,
                                   listener.up.x,      listener.up.y,      listener.up.z};
    alListener3f(AL_POSITION, listener.position.x, listener.position.y, listener.position.z);
    alListenerfv(AL_ORIENTATION, orientation);
    alListenerf(AL_GAIN, listener.gain);
}

void OpenAlBackend::SetPaused(bool paused) {
    // Repeated calls with the same value change nothing.
    if (paused == impl_->paused)
        return;
    impl_->MakeCurrent();
    impl_->paused = paused;
    if (paused) {
        for (auto& [id, voice] : impl_->voices) {
            if (impl_->State(voice.source) == AL_PLAYING) {
                alSourcePause(voice.source);
                impl_->pausedSources.push_back(voice.source);
            }
        }
        return;
    }
    // The exchange empties the list for the next pause while the loop walks the old contents.
    for (ALuint source : std::exchange(impl_->pausedSources, {})) {
        // SetClip can stop a source during the pause without taking it off the list, so the state
        // is checked before playing.
        if (impl_->State(source) == AL_PAUSED)
            alSourcePlay(source);
    }
}

void OpenAlBackend::Advance(float seconds) {
    // A voice whose samples arrive during a pause starts at the first Advance after resuming.
    if (!impl_->paused) {
        impl_->MakeCurrent();
        impl_->StartAwaited();
    }
    // Written as a negated comparison so that NaN is turned away along with zero and negative
    // times.
    if (!impl_->render || !(seconds > 0.0f))
        return;
    // The fraction of a frame is carried over so that rounding does not build up. At 44100 Hz,
    // steps of 1/32 s are 1378.125 frames each: seven calls render 1378, and the eighth, with the
    // fractions adding up to 1, renders 1379.
    impl_->pendingFrames += static_cast<double>(seconds) * impl_->sampleRate;
    const double whole = std::floor(impl_->pendingFrames);
    impl_->pendingFrames -= whole;
    Render(static_cast<int>(whole));
}

void OpenAlBackend::Render(int frames) {
    if (!impl_->render)
        throw std::logic_error("OpenAlBackend::Render: not a loopback device");
    if (frames <= 0)
        return;
    impl_->MakeCurrent();
    auto& out = impl_->rendered;
    const std::size_t start = out.size();
    out.resize(start + static_cast<std::size_t>(frames));
    // The write position is taken after the resize, which may have moved the storage. New samples
    // follow the earlier ones.
    impl_->render(impl_->device, out.data() + start, frames);
}

// The reference sees later renders too, but pointers and iterators into it may be invalidated by
// the next Render.
const std::vector<float>& OpenAlBackend::Rendered() const {
    return impl_->rendered;
}

void OpenAlBackend::ClearRendered() {
    // Drops the samples but not the fraction held in pendingFrames, so timing carries on unbroken.
    impl_->rendered.clear();
}

int OpenAlBackend::SampleRate() const {
    return impl_->sampleRate;
}

}  // namespace Engine
