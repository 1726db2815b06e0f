/*
 * Translates queued SDL events into the engine's input state, one Poll per frame. Each event is
 * routed by type to a translator that updates the shared state in arrival order, so a press and
 * release in the same batch both leave their marks. Mouse and touch both drive the one pointer:
 * positions pass through the window size and pixel scale, and the first finger acts as the primary
 * button.
 */
#include "engine/input/sdl_input_source.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/input/sdl_key_map.h"

namespace Engine {

SdlInputSource::SdlInputSource(int windowWidth, int windowHeight)
    : width_(windowWidth), height_(windowHeight) {
    SetWindowSize(windowWidth, windowHeight);
}

SdlInputSource::~SdlInputSource() {
    if (controller_)
        SDL_GameControllerClose(controller_);
}

void SdlInputSource::SetWindowSize(int width, int height) {
    // Touch positions are clamped to 0..size - 1, a range that needs a size of at least 1.
    if (width <= 0 || height <= 0)
        throw std::invalid_argument("SdlInputSource: the window size must be positive");
    width_ = width;
    height_ = height;
}

void SdlInputSource::SetPixelScale(glm::vec2 scale) {
    // Written as a negated comparison so that NaN is rejected along with zero and negative values.
    if (!(scale.x > 0.0f) || !(scale.y > 0.0f))
        throw std::invalid_argument("SdlInputSource: the pixel scale must be positive");
    scale_ = scale;
}

InputState SdlInputSource::Poll() {
    BeginFrame();
    SDL_Event event;
    // Empties the queue, so that events do not lag into later frames.
    while (SDL_PollEvent(&event))
        Translate(event);
    return state_;
}

void SdlInputSource::Translate(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            state_.quitRequested = true;
            break;
        case SDL_WINDOWEVENT:
            TranslateWindow(event);
            break;
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND:
            state_.focusLost = true;
            break;
        case SDL_MOUSEMOTION:
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            TranslateMouse(event);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            TranslateTouch(event);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            TranslateKey(event);
            break;
        default:
            TranslateGamepad(event);
            break;
    }
}

void SdlInputSource::TranslateWindow(const SDL_Event& event) {
    switch (event.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            SetWindowSize(event.window.data1, event.window.data2);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            state_.focusLost = true;
            break;
        default:
            break;
    }
}

void SdlInputSource::SetPointerFromWindow(float x, float y) {
    // Window rows count down from the top; ours count up from the bottom, in drawable pixels.
    const float drawableHeight = std::round(static_cast<float>(height_) * scale_.y);
    state_.pointer.position = {x * scale_.x, drawableHeight - 1.0f - y * scale_.y};
}

void SdlInputSource::TranslateMouse(const SDL_Event& event) {
    // SDL can synthesise mouse events from touches; TranslateTouch handles the real ones, so
    // taking these too would apply a touch twice. The `which` field sits at the same place in
    // motion and button events, so one test serves both.
    if (event.motion.which == SDL_TOUCH_MOUSEID)
        return;
    if (event.type == SDL_MOUSEMOTION) {
        SetPointerFromWindow(static_cast<float>(event.motion.x),
                             static_cast<float>(event.motion.y));
        return;
    }
    const SDL_MouseButtonEvent& button = event.button;
    // The position moves before the button is looked up, so a press is recorded where it happened,
    // and a button without an index still moves the pointer.
    SetPointerFromWindow(static_cast<float>(button.x), static_cast<float>(button.y));
    // SDL numbers left 1, middle 2, right 3; ours are primary 0, secondary 1, middle 2.
    int index = button.button == SDL_BUTTON_LEFT     ? 0
                : button.button == SDL_BUTTON_RIGHT  ? 1
                : button.button == SDL_BUTTON_MIDDLE ? 2
                                                     : -1;
    if (index < 0)
        return;
    ButtonState& state = state_.pointer.buttons[static_cast<std::size_t>(index)];
    if (event.type == SDL_MOUSEBUTTONDOWN)
        state.Press();
    else
        state.Release();
}

void SdlInputSource::TranslateTouch(const SDL_Event& event) {
    const SDL_TouchFingerEvent& touch = event.tfinger;
    // The reverse case: touches synthesised from the mouse are already covered by TranslateMouse.
    if (touch.touchId == SDL_MOUSE_TOUCHID)
        return;
    // The first finger down owns the pointer until it lifts, and others are ignored meanwhile. A
    // second finger still resting then does not take over; that needs a new finger-down event.
    if (event.type == SDL_FINGERDOWN && !finger_)
        finger_ = touch.fingerId;
    if (!finger_ || *finger_ != touch.fingerId)
        return;
    // Touch coordinates are 0..1 across the window; keep them on its pixels.
    const float x =
        std::clamp(touch.x * static_cast<float>(width_), 0.0f, static_cast<float>(width_ - 1));
    // A touch at 1.0 in a window 960 high would land on 960, one past the last row, and is clamped
    // to 959.
    const float y =
        std::clamp(touch.y * static_cast<float>(height_), 0.0f, static_cast<float>(height_ - 1));
    SetPointerFromWindow(x, y);
    if (event.type == SDL_FINGERDOWN) {
        state_.pointer.buttons[0].Press();
    } else if (event.type == SDL_FINGERUP) {
        state_.pointer.buttons[0].Release();
        finger_.reset();
    }
}

void SdlInputSource::TranslateKey(const SDL_Event& event) {
    // Press ignores a repeat only while the key is recorded as held; otherwise the repeat would
    // read as a fresh press.
    if (event.key.repeat)
        return;
    std::optional<Key> key = KeyFromSdlScancode(event.key.keysym.scancode);
    // Keys without a counterpart in the engine's Key list are ignored.
    if (!key)
        return;
    if (event.type == SDL_KEYDOWN)
        state_.KeyState(*key).Press();
    else
        state_.KeyState(*key).Release();
}

}  // namespace Engine
