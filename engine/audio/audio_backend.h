#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string_view>

#include <glm/glm.hpp>

namespace Engine {

class AudioClip;

/// A device could not be opened, or it refused to make a voice or take a clip.
class AudioDeviceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Names one playback channel of a backend; 0 is none.
using VoiceId = std::uint32_t;

/// Where the listener is and how it faces; the master gain scales everything heard.
struct ListenerState {
    glm::vec3 position{0.0f};
    glm::vec3 forward{0.0f, 0.0f, 1.0f};
    glm::vec3 up{0.0f, 1.0f, 0.0f};
    float gain = 1.0f;
};

/// What AudioSystem drives: voices with a clip and settings, a listener and a clock. Every
/// operation on an unknown voice throws std::out_of_range.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    /// For the log and for tests: "silent", "OpenAL", "OpenAL loopback".
    virtual std::string_view Name() const = 0;

    virtual VoiceId CreateVoice() = 0;
    virtual void DestroyVoice(VoiceId voice) = 0;

    /// Stops the voice and gives it `clip` (nullptr: none). The clip must outlive its use.
    virtual void SetClip(VoiceId voice, const AudioClip* clip) = 0;
    virtual void SetGain(VoiceId voice, float gain) = 0;
    virtual void SetPitch(VoiceId voice, float pitch) = 0;
    virtual void SetLooping(VoiceId voice, bool loop) = 0;
    /// A world position, or none for a voice heard as if at the listener (no panning, no
    /// distance).
    virtual void SetPosition(VoiceId voice, std::optional<glm::vec3> position) = 0;

    /// Starts the clip from its beginning, also when it is already playing. A voice without a
    /// clip stays silent and does not count as playing.
    virtual void Play(VoiceId voice) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual bool IsPlaying(VoiceId voice) const = 0;
    /// Seconds into the clip (0 when stopped).
    virtual float PlaybackTime(VoiceId voice) const = 0;

    virtual void SetListener(const ListenerState& listener) = 0;
    /// While paused, playing voices hold their place and resume from it.
    virtual void SetPaused(bool paused) = 0;
    /// `seconds` of real time have passed. A device that plays in real time ignores it; the
    /// silent backend and the loopback renderer move their clock by it.
    virtual void Advance(float seconds) = 0;
};

}  // namespace Engine
