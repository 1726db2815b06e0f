#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"

namespace App {

/// A rectangle under `parent` anchored at `anchor` (0..1 of the parent), `position` design units
/// from it, of `size` design units. Coloured with `colour` when its alpha is above 0; an image
/// takes no pointer, so that presses reach the joystick and the world.
Engine::SceneObject& AddPanel(Engine::SceneObject& parent, const std::string& name,
                              glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
                              glm::vec4 colour = glm::vec4(0.0f));

/// A text filling `parent`'s rectangle.
Engine::UiText& AddText(Engine::SceneObject& parent, const std::string& name, float size,
                        const std::string& text = {}, glm::vec4 colour = glm::vec4(1.0f));

/// A coloured button with a label, anchored like AddPanel.
Engine::Button& AddButton(Engine::SceneObject& parent, const std::string& label, glm::vec2 anchor,
                          glm::vec2 position, glm::vec2 size, glm::vec4 colour,
                          float fontSize = 64.0f);

/// A horizontal bar: a dark back and a filled front image of `colour`, returned.
Engine::UiImage& AddFillBar(Engine::SceneObject& parent, const std::string& name, glm::vec2 anchor,
                            glm::vec2 position, glm::vec2 size, glm::vec4 colour);

}  // namespace App
