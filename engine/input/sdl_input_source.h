#pragma once

#include <cstdint>
#include <optional>

#include <glm/vec2.hpp>

#include "engine/input/input_source.h"
#include "engine/input/input_state.h"

union SDL_Event;
struct _SDL_GameController;

namespace Engine {

/// Translates SDL's events into InputState. SDL's window coordinates grow downwards; the state's
/// pointer has its origin at the bottom left, so y is flipped with the window height. The
/// pointer is the mouse or the first finger down; SDL's synthetic mouse-from-touch and
/// touch-from-mouse events are ignored so that one contact is never counted twice.
class SdlInputSource : public InputSource {
public:
    SdlInputSource(int windowWidth, int windowHeight);
    ~SdlInputSource() override;
    SdlInputSource(const SdlInputSource&) = delete;
    SdlInputSource& operator=(const SdlInputSource&) = delete;

    /// Window size in the coordinates of SDL's mouse events; resize events update it.
    void SetWindowSize(int width, int height);
    /// Drawable pixels per window point along each axis (2 on a typical high-density screen).
    /// SDL reports the mouse in points; the pointer is kept in drawable pixels, which the
    /// interface and the cameras lay out in. Throws std::invalid_argument unless both are
    /// positive.
    void SetPixelScale(glm::vec2 scale);
    glm::vec2 PixelScale() const { return scale_; }

    /// Starts gathering a new frame: held buttons and positions stay, changes are forgotten.
    void BeginFrame() { state_.NextFrame(); }
    /// Applies one event to the frame being gathered.
    void Translate(const SDL_Event& event);
    const InputState& State() const { return state_; }

    /// BeginFrame, then Translate for every event waiting in SDL's queue.
    InputState Poll() override;

private:
    void TranslateMouse(const SDL_Event& event);
    void TranslateTouch(const SDL_Event& event);
    void TranslateKey(const SDL_Event& event);
    void TranslateWindow(const SDL_Event& event);
    void TranslateGamepad(const SDL_Event& event);
    void ApplyAxis(int axis, float value);
    void ApplyButton(int button, bool down);
    void AttachGamepad(int deviceIndex);
    void DetachGamepad(std::int32_t instance);
    bool FromActiveGamepad(std::int32_t instance);
    void SetPointerFromWindow(float x, float y);

    InputState state_;
    int width_;
    int height_;
    glm::vec2 scale_{1.0f};
    std::optional<std::int64_t> finger_;   // the finger that acts as the pointer
    std::optional<std::int32_t> gamepad_;  // SDL's instance id of the pad read
    _SDL_GameController* controller_ = nullptr;
};

}  // namespace Engine
