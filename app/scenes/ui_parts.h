#pragma once

#include <memory>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/component.h"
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

/// A root canvas covering the window, its shorter side scaled to the design's 1080 units;
/// later sort orders draw on top and are hit first.
Engine::SceneObject& AddCanvas(Engine::Scene& scene, const std::string& name, int sortOrder = 0);

/// Keeps its object's rectangle at `portrait` while the window is at least as tall as wide and
/// at `landscape` otherwise, switching when the window changes shape (read from the world's
/// interface system every frame).
class ShapedPlace : public Engine::Component {
public:
    Place portrait;
    Place landscape;

    /// Whether a window of `pixels` lays out as landscape.
    static bool Landscape(glm::ivec2 pixels) { return pixels.x > pixels.y; }

    void OnStart() override { Apply(); }
    void OnUpdate() override { Apply(); }

private:
    void Apply();
    int shown_ = -1;
};

/// Gives `object` (which has a UiRect) the two places, the one for the window's shape now.
ShapedPlace& PlaceByShape(Engine::SceneObject& object, const Place& portrait,
                          const Place& landscape);

/// A rectangle under `parent` anchored at `anchor` (0..1 of the parent), `position` design units
/// from it, of `size` design units. Coloured with `colour` when its alpha is above 0; an image
/// takes no pointer, so that presses reach the joystick and the world.
Engine::SceneObject& AddPanel(Engine::SceneObject& parent, const std::string& name,
                              glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
                              glm::vec4 colour = glm::vec4(0.0f));

/// A text filling `parent`'s rectangle.
Engine::UiText& AddText(Engine::SceneObject& parent, const std::string& name, float size,
                        const std::string& text = {}, glm::vec4 colour = glm::vec4(1.0f));

/// A text on its own dark backing, so that it reads over any palette and any world behind it:
/// the backing is a panel as AddPanel makes it, the text fills it.
Engine::UiText& AddBackedText(Engine::SceneObject& parent, const std::string& name,
                              glm::vec2 anchor, glm::vec2 position, glm::vec2 size, float fontSize,
                              const std::string& text, glm::vec4 colour);

/// The size, at most `largest`, at which `text` stays within `widest` design units on one line:
/// smaller as the text grows past what fits (a balance of ten digits); `largest` when no font
/// can be found to measure with.
float OneLineSize(Engine::UiText& text, float widest, float largest);

/// A horizontal bar: a dark back and a filled front image of `colour`, returned.
Engine::UiImage& AddFillBar(Engine::SceneObject& parent, const std::string& name, glm::vec2 anchor,
                            glm::vec2 position, glm::vec2 size, glm::vec4 colour);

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
/// A solid triangle pointing up, and one pointing right; swapping an image's uv edges turns
/// them down and left.
std::shared_ptr<const Engine::Image> UpArrowSprite();
std::shared_ptr<const Engine::Image> RightArrowSprite();
/// The signs of the two kinds of item, white on transparent: a cloche over a plate, and a cup.
std::shared_ptr<const Engine::Image> FoodSprite();
std::shared_ptr<const Engine::Image> DrinkSprite();

/// Colours shared by the game's dialogs.
inline constexpr glm::vec4 kShade{0.02f, 0.02f, 0.05f, 0.72f};
inline constexpr glm::vec4 kPanel{0.16f, 0.17f, 0.24f, 1.0f};
inline constexpr glm::vec4 kText{0.96f, 0.96f, 0.98f, 1.0f};
/// Deep enough, as the neutral grey is, that the white caption on it reads at 4.5:1.
inline constexpr glm::vec4 kAccept{0.10f, 0.44f, 0.22f, 1.0f};
inline constexpr glm::vec4 kNeutral{0.34f, 0.36f, 0.44f, 1.0f};
/// Behind every text of the heads-up display: dark enough that light text on it reads at 4.5:1
/// whatever the palette shows through.
inline constexpr glm::vec4 kBacking{0.06f, 0.06f, 0.10f, 0.84f};

}  // namespace App::Ui
