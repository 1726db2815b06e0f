#pragma once

namespace Engine {

/// Resting contacts flicker around zero distance; a contact point this close or closer counts as
/// touching, for the contact events and the overlap queries alike, so that both agree on what
/// touches.
inline constexpr float kTouchDistance = 0.001f;

}  // namespace Engine
