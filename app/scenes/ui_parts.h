#pragma once

#include <memory>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/render/image.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"

namespace App::Ui {

/// Where an element sits in its parent: anchor point (0..1 each way), the pivot's offset from
/// it and the size, in design units of the 1080 x 1920 canvas.
struct Place {
    glm::vec2 anchor{0.5f};
    glm::vec2 position{0.0f};
    glm::vec2 size{100.0f};
};

/// A root canvas covering the window; later sort orders draw on top and are hit first.
Engine::SceneObject& AddCanvas(Engine::Scene& scene, const std::string& name, int sortOrder = 0);

/// A coloured rectangle at `place` inside `parent`.
Engine::UiImage& AddImage(Engine::Scene& scene, Engine::SceneObject& parent,
                          const std::string& name, const Place& place, glm::vec4 colour);
/// A coloured rectangle stretched over the whole of `parent`.
Engine::UiImage& AddCover(Engine::Scene& scene, Engine::SceneObject& parent,
                          const std::string& name, glm::vec4 colour);

/// A text label stretched over `parent`, inset by `inset` design units on every side. It takes
/// no pointer events, so a button under it still hears the press.
Engine::UiText& AddLabel(Engine::Scene& scene, Engine::SceneObject& parent, const std::string& name,
                         const std::string& text, float fontSize, float inset = 0.0f);

/// A button with a coloured background and a centred caption (the caption's object is named
/// `name` + " Label").
Engine::Button& AddButton(Engine::Scene& scene, Engine::SceneObject& parent,
                          const std::string& name, const std::string& caption, const Place& place,
                          glm::vec4 colour, float fontSize = 60.0f);

/// The looks of a check box: an empty frame, and the frame with a tick.
std::shared_ptr<const Engine::Image> UncheckedBoxSprite();
std::shared_ptr<const Engine::Image> CheckedBoxSprite();
/// A cog wheel, white on transparent, for the settings button.
std::shared_ptr<const Engine::Image> GearSprite();

/// Colours shared by the game's dialogs.
inline constexpr glm::vec4 kShade{0.02f, 0.02f, 0.05f, 0.72f};
inline constexpr glm::vec4 kPanel{0.16f, 0.17f, 0.24f, 1.0f};
inline constexpr glm::vec4 kText{0.96f, 0.96f, 0.98f, 1.0f};
inline constexpr glm::vec4 kAccept{0.28f, 0.72f, 0.38f, 1.0f};
inline constexpr glm::vec4 kNeutral{0.42f, 0.44f, 0.52f, 1.0f};

}  // namespace App::Ui
