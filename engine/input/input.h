#pragma once

#include <array>
#include <cstddef>
#include <optional>

#include <glm/glm.hpp>

#include "engine/core/world_system.h"
#include "engine/input/input_state.h"
#include "engine/input/key.h"

namespace Engine {

class InputSource;
class World;

/// The devices as the game sees them during one frame: pointer, keys and the first gamepad.
/// Edges are exact per frame: a press and a release within one frame read as both down and up in
/// that frame, and the button is not held in the next. As a world system it starts each frame
/// (NextFrame) before anything else runs.
class Input : public WorldSystem {
public:
    /// The Input of `world`, added to it on first use so that every world has one.
    static Input& Of(Engine::World& world);
    /// The Input of World::Current().
    static Input& Current();

    void OnFrameBegin() override { NextFrame(); }

    /// Makes `state` this frame's input now. A button counts as gone down when the state says it
    /// was pressed or when it is held and was not held in the previous frame (and up likewise),
    /// so a source may fill in only `held`.
    void BeginFrame(const InputState& state);
    /// Queues `state` for the next frame begin (NextFrame); a queued state wins over the source.
    void Feed(const InputState& state) { queued_ = state; }
    /// Starts the next frame from the queued state, else from the source, else from the previous
    /// frame with everything still held and no changes.
    void NextFrame();
    /// The source polled by NextFrame when nothing is queued; not owned (nullptr: none).
    void SetSource(InputSource* source) { source_ = source; }

    /// Hides the pointer buttons that are down now from the world's reads (GetMouseButtonDown,
    /// GetMouseButton, GetMouseButtonUp) for the rest of their press, up to and including the
    /// frame of their release: the interface calls it when a press lands on one of its elements.
    void ConsumePointer();
    /// True while `button`'s current press was consumed. Throws std::out_of_range for a bad index.
    bool PointerConsumed(std::size_t button) const { return consumed_.at(button); }
    /// The button as the devices reported it, consumed or not (the interface reads this one).
    /// Throws std::out_of_range for a bad index.
    const ButtonState& RawMouseButton(std::size_t button) const {
        return state_.pointer.buttons.at(button);
    }

    /// The pointer button went down this frame. Throws std::out_of_range for a bad index.
    bool GetMouseButtonDown(std::size_t button) const;
    /// Down at the end of this frame or at some moment during it (a tap within one frame counts).
    bool GetMouseButton(std::size_t button) const;
    bool GetMouseButtonUp(std::size_t button) const;
    /// Pixels, origin at the bottom left, y up.
    glm::vec2 MousePosition() const { return state_.pointer.position; }

    /// Hides the key's current press from GetKeyDown, GetKey and GetKeyUp up to and including
    /// the frame of its release: the interface calls it when it acted on the key (Escape closing
    /// a panel must not also pause the game underneath).
    void ConsumeKey(Key key) { consumedKeys_.at(static_cast<std::size_t>(key)) = true; }
    /// The same for a gamepad button.
    void ConsumeGamepadButton(GamepadButton button) {
        consumedPad_.at(static_cast<std::size_t>(button)) = true;
    }

    bool GetKeyDown(Key key) const { return KeyLive(key) && Down(KeyEdge(key)); }
    bool GetKey(Key key) const { return KeyLive(key) && Held(KeyEdge(key)); }
    bool GetKeyUp(Key key) const { return KeyLive(key) && Up(KeyEdge(key)); }

    bool GamepadConnected() const { return state_.gamepad.connected; }
    glm::vec2 GamepadLeftStick() const { return state_.gamepad.leftStick; }
    glm::vec2 GamepadRightStick() const { return state_.gamepad.rightStick; }
    bool GetGamepadButtonDown(GamepadButton button) const {
        return PadLive(button) && Down(PadEdge(button));
    }
    bool GetGamepadButton(GamepadButton button) const {
        return PadLive(button) && Held(PadEdge(button));
    }
    bool GetGamepadButtonUp(GamepadButton button) const {
        return PadLive(button) && Up(PadEdge(button));
    }

    bool QuitRequested() const { return state_.quitRequested; }
    /// The window lost the focus, was minimised or the application went to the background during
    /// this frame.
    bool FocusLost() const { return state_.focusLost; }
    /// This frame's input with the edges as Input derived them.
    const InputState& State() const { return state_; }

private:
    static bool Down(const ButtonState& button) { return button.pressed; }
    static bool Held(const ButtonState& button) { return button.held || button.pressed; }
    static bool Up(const ButtonState& button) { return button.released; }
    const ButtonState& KeyEdge(Key key) const;
    const ButtonState& PadEdge(GamepadButton button) const;
    bool KeyLive(Key key) const { return !consumedKeys_.at(static_cast<std::size_t>(key)); }
    bool PadLive(GamepadButton button) const {
        return !consumedPad_.at(static_cast<std::size_t>(button));
    }

    InputState state_;
    std::array<bool, kPointerButtonCount> consumed_{};
    std::array<bool, kKeyCount> consumedKeys_{};
    std::array<bool, kGamepadButtonCount> consumedPad_{};
    std::optional<InputState> queued_;
    InputSource* source_ = nullptr;
};

}  // namespace Engine
