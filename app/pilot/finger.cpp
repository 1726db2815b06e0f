/*
 * Turns taps and drags into queued down, slide and up steps, and replays one step per Play call so
 * that a gesture spans several frames. Press, MoveTo and Lift write to the pointer directly and
 * also carry out the queued steps, so both ways share one held flag.
 */
#include "app/pilot/finger.h"

namespace App {

void Finger::Tap(glm::vec2 pixel) {
    steps_.push_back({pixel, true, false});
    steps_.push_back({pixel, false, true});
}

void Finger::Drag(glm::vec2 from, glm::vec2 to, int frames) {
    steps_.push_back({from, true, false});
    // With `frames` at 4 the slides stop at 1/4, 1/2 and 3/4 of the way, and the lift lands on
    // `to`.
    for (int k = 1; k < frames; ++k) {
        const float t = static_cast<float>(k) / static_cast<float>(frames);
        steps_.push_back({from + (to - from) * t, false, false});
    }
    steps_.push_back({to, false, true});
}

void Finger::Press(Engine::InputState& state, glm::vec2 pixel) {
    state.pointer.position = pixel;
    state.pointer.buttons[0].Press();
    down_ = true;
}

void Finger::MoveTo(Engine::InputState& state, glm::vec2 pixel) {
    state.pointer.position = pixel;
}

void Finger::Lift(Engine::InputState& state) {
    if (!down_)
        return;
    state.pointer.buttons[0].Release();
    down_ = false;
}

void Finger::Play(Engine::InputState& state) {
    if (steps_.empty())
        return;
    const Step step = steps_.front();
    steps_.pop_front();
    MoveTo(state, step.pixel);
    if (step.down)
        Press(state, step.pixel);
    if (step.up)
        Lift(state);
}

}  // namespace App
