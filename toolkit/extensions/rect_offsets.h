#pragma once

#include <glm/vec2.hpp>

namespace Engine {
class UiRect;
}  // namespace Engine

namespace Veltro::Extensions {

/// An interface rectangle's corners relative to its anchors, in design units. The rectangle
/// stores a pivot position and a size instead, so writing one corner moves the pivot and the
/// size together and the opposite corner stays put.
class RectOffsets {
public:
    RectOffsets() = delete;

    static glm::vec2 OffsetMin(const Engine::UiRect& rt);
    static glm::vec2 OffsetMax(const Engine::UiRect& rt);
    static void OffsetMin(Engine::UiRect& rt, glm::vec2 offset);
    static void OffsetMax(Engine::UiRect& rt, glm::vec2 offset);
};

}  // namespace Veltro::Extensions
