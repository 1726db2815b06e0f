#pragma once

namespace Engine {
class UiRect;
}  // namespace Engine

namespace Veltro::Extensions {

/// Margins of an interface rectangle: its lower-left and upper-right offsets from its anchors.
/// Each call moves one edge and leaves the other three where they are.
class RectExtensions {
public:
    RectExtensions() = delete;

    /// The lower-left offset's x := `left`.
    static void SetLeft(Engine::UiRect& rt, float left);
    /// The upper-right offset's x := -`right`.
    static void SetRight(Engine::UiRect& rt, float right);
    /// The upper-right offset's y := -`top`.
    static void SetTop(Engine::UiRect& rt, float top);
    /// The lower-left offset's y := `bottom`.
    static void SetBottom(Engine::UiRect& rt, float bottom);
};

}  // namespace Veltro::Extensions
