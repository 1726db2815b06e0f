/*
 * Builds interface elements as scene objects and paints the small icons they show. The Add
 * functions create a child under the given parent, lay out its rectangle, add an image, text or
 * button as needed and return the part a caller goes on to set up; the compound ones are made from
 * the simpler. Each icon is a yes-or-no test on a point, which Paint asks once per pixel, and the
 * sprite functions keep the result in a static, so it is painted on the first call and shared
 * afterwards. ShapedPlace moves an object between two places as the window changes shape.
 */
#include "app/scenes/ui_parts.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>

#include <glm/geometric.hpp>

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/font.h"
#include "engine/ui/text_layout.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"

namespace App::Ui {
namespace {

constexpr int kSpriteSize = 96;

// An opaque white pixel wherever `inside` holds, transparent elsewhere.
std::shared_ptr<const Engine::Image> Paint(const std::function<bool(glm::vec2)>& inside) {
    auto image = std::make_shared<Engine::Image>(kSpriteSize, kSpriteSize);
    for (int y = 0; y < kSpriteSize; ++y) {
        for (int x = 0; x < kSpriteSize; ++x) {
            // Tests the pixel's centre, so coordinates run from 0.5 to 95.5 and lie evenly about
            // the middle at 48.
            const glm::vec2 centre(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            // Four bytes to a pixel with alpha last: pixel (2, 1) has its alpha at (96 + 2) * 4 +
            // 3 = 395. The colour bytes stay as the new image holds them.
            const auto index = (static_cast<std::size_t>(y) * kSpriteSize + x) * 4 + 3;
            image->pixels[index] = inside(centre) ? 255 : 0;
        }
    }
    return image;
}

bool InFrame(glm::vec2 p) {
    constexpr float kBorder = 9.0f;
    const float size = static_cast<float>(kSpriteSize);
    // Centres at 0.5 to 8.5 and 87.5 to 95.5 pass, which makes the border nine pixels thick on
    // each side.
    return p.x < kBorder || p.y < kBorder || p.x > size - kBorder || p.y > size - kBorder;
}

float DistanceToSegment(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    const glm::vec2 ab = b - a;
    // t is how far from a to b the nearest point of the line lies; the clamp keeps it on the
    // segment, which also rounds the ends of a stroke. The two ends must differ, or this divides
    // by zero.
    const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
    return glm::length(p - (a + ab * t));
}

bool InTick(glm::vec2 p) {
    constexpr float kHalfWidth = 7.0f;
    const glm::vec2 start(22.0f, 50.0f), corner(40.0f, 28.0f), end(76.0f, 70.0f);
    // Both strokes, 14 px wide, share the corner point, so their round ends close the joint.
    return DistanceToSegment(p, start, corner) < kHalfWidth ||
           DistanceToSegment(p, corner, end) < kHalfWidth;
}

// Base along `across` at 14 px from the sprite's edge, apex 68 px further along `along`.
bool InArrow(float along, float across) {
    // t runs from 0 at the base to 1 at the apex while the half-width falls from 36 to 0: at along
    // = 48, t is 0.5 and the arrow reaches 18 px to either side of the middle.
    const float t = (along - 14.0f) / 68.0f;
    return t >= 0.0f && t <= 1.0f && std::fabs(across - kSpriteSize * 0.5f) <= 36.0f * (1.0f - t);
}

bool InGear(glm::vec2 p) {
    constexpr int kTeeth = 8;
    const glm::vec2 offset = p - glm::vec2(kSpriteSize * 0.5f);
    const float radius = glm::length(offset);
    // atan2 gives -0.5 to 0.5 turns. The added turn keeps the value positive, because fmod keeps
    // the sign and a negative remainder would pass the tooth test below everywhere.
    const float turns =
        (std::atan2(offset.y, offset.x) / (2.0f * std::numbers::pi_v<float>)) + 1.0f;
    // A tooth fills the first half of each eighth of a turn: 1.05 turns gives 8.4, remainder 0.4,
    // a tooth; 1.1 gives 8.8, remainder 0.8, a gap.
    const bool onTooth = std::fmod(turns * kTeeth, 1.0f) < 0.5f;
    return radius > 14.0f && radius < (onTooth ? 45.0f : 35.0f);
}

// A cloche over a plate: the sign of food.
bool InCloche(glm::vec2 p) {
    // Dividing by the two radii turns the ellipse into a unit circle, of which only the upper half
    // is kept. Its top at y = 74 overlaps the knob around y = 78, while the gap from 30 to 34
    // parts dome and plate.
    const glm::vec2 dome = (p - glm::vec2(48.0f, 34.0f)) / glm::vec2(38.0f, 40.0f);
    const bool inDome = p.y >= 34.0f && glm::dot(dome, dome) <= 1.0f;
    const bool inPlate = p.y >= 22.0f && p.y < 30.0f && std::fabs(p.x - 48.0f) <= 44.0f;
    return inDome || inPlate || glm::length(p - glm::vec2(48.0f, 78.0f)) <= 7.0f;
}

// A cup with its handle: the sign of a drink.
bool InCup(glm::vec2 p) {
    // The body widens from 22 px either side of x = 40 at the foot to 30 at the rim. The handle is
    // the right-hand part of a ring 8 px thick that starts inside the body, so no gap shows
    // between them.
    const float t = (p.y - 14.0f) / 66.0f;
    const bool inBody = t >= 0.0f && t <= 1.0f && std::fabs(p.x - 40.0f) <= 22.0f + 8.0f * t;
    const float handle = glm::length(p - glm::vec2(70.0f, 50.0f));
    return inBody || (p.x > 64.0f && handle >= 9.0f && handle <= 17.0f);
}

}  // namespace

Engine::SceneObject& AddCanvas(Engine::Scene& scene, const std::string& name, int sortOrder) {
    Engine::SceneObject& canvas = scene.CreateObject(name);
    auto& scaler = canvas.AddComponent<Engine::Canvas>();
    scaler.sortOrder = sortOrder;
    scaler.matchShorterSide = true;
    canvas.AddComponent<Engine::UiRect>().SetStretch();
    return canvas;
}

Engine::UiImage& AddImage(Engine::Scene& scene, Engine::SceneObject& parent,
                          const std::string& name, const Place& place, glm::vec4 colour) {
    Engine::SceneObject& object = scene.CreateObject(name, &parent.GetTransform());
    object.AddComponent<Engine::UiRect>().SetRect(place.anchor, place.position, place.size);
    // Unlike AddPanel, this leaves raycastTarget at its default, so a caller whose image must let
    // presses through clears it itself.
    auto& image = object.AddComponent<Engine::UiImage>();
    image.color = colour;
    return image;
}

Engine::UiImage& AddCover(Engine::Scene& scene, Engine::SceneObject& parent,
                          const std::string& name, glm::vec4 colour) {
    Engine::SceneObject& object = scene.CreateObject(name, &parent.GetTransform());
    object.AddComponent<Engine::UiRect>().SetStretch();
    auto& image = object.AddComponent<Engine::UiImage>();
    image.color = colour;
    return image;
}

Engine::UiText& AddLabel(Engine::Scene& scene, Engine::SceneObject& parent, const std::string& name,
                         const std::string& text, float fontSize, float inset) {
    Engine::SceneObject& object = scene.CreateObject(name, &parent.GetTransform());
    object.AddComponent<Engine::UiRect>().SetStretch({0.0f, 0.0f}, {1.0f, 1.0f}, glm::vec2(inset),
                                                     glm::vec2(inset));
    auto& label = object.AddComponent<Engine::UiText>();
    label.text = text;
    label.fontSize = fontSize;
    label.color = kText;
    return label;
}

Engine::Button& AddButton(Engine::Scene& scene, Engine::SceneObject& parent,
                          const std::string& name, const std::string& caption, const Place& place,
                          glm::vec4 colour, float fontSize) {
    Engine::UiImage& background = AddImage(scene, parent, name, place, colour);
    Engine::SceneObject& object = background.Object();
    auto& button = object.AddComponent<Engine::Button>();
    // An empty caption makes no label object, so a later search for the " Label" name finds
    // nothing.
    if (!caption.empty())
        AddLabel(scene, object, name + " Label", caption, fontSize);
    return button;
}

void ShapedPlace::Apply() {
    const auto* ui = World().GetSystem<Engine::UiSystem>();
    // Without an interface system the window counts as portrait, as does a square one.
    const int shape = ui && Landscape(ui->ScreenSize()) ? 1 : 0;
    // shown_ starts at -1, which matches neither shape, so the first call always goes on. After
    // that the rectangle is written only when the shape changes, and edits to the places wait
    // until then.
    if (shape == shown_)
        return;
    shown_ = shape;
    const Place& place = shape == 1 ? landscape : portrait;
    if (auto* rect = Object().GetComponent<Engine::UiRect>())
        rect->SetRect(place.anchor, place.position, place.size);
}

ShapedPlace& PlaceByShape(Engine::SceneObject& object, const Place& portrait,
                          const Place& landscape) {
    auto& shaped = object.AddComponent<ShapedPlace>();
    shaped.portrait = portrait;
    shaped.landscape = landscape;
    // The portrait place stands until ShapedPlace first runs Apply, which writes the one for the
    // window's real shape. The UiRect is not checked for, so it must be there already.
    object.GetComponent<Engine::UiRect>()->SetRect(portrait.anchor, portrait.position,
                                                   portrait.size);
    return shaped;
}

Engine::SceneObject& AddPanel(Engine::SceneObject& parent, const std::string& name,
                              glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
                              glm::vec4 colour) {
    Engine::SceneObject& panel = parent.Scene().CreateObject(name, &parent.GetTransform());
    panel.AddComponent<Engine::UiRect>().SetRect(anchor, position, size);
    // With a fully transparent colour the panel gets no UiImage at all and only serves to lay out
    // its children.
    if (colour.a > 0.0f) {
        auto& image = panel.AddComponent<Engine::UiImage>();
        image.color = colour;
        image.raycastTarget = false;
    }
    return panel;
}

Engine::UiText& AddText(Engine::SceneObject& parent, const std::string& name, float size,
                        const std::string& text, glm::vec4 colour) {
    Engine::SceneObject& object = parent.Scene().CreateObject(name, &parent.GetTransform());
    object.AddComponent<Engine::UiRect>().SetStretch();
    auto& label = object.AddComponent<Engine::UiText>();
    label.fontSize = size;
    label.text = text;
    label.color = colour;
    return label;
}

Engine::UiText& AddBackedText(Engine::SceneObject& parent, const std::string& name,
                              glm::vec2 anchor, glm::vec2 position, glm::vec2 size, float fontSize,
                              const std::string& text, glm::vec4 colour) {
    Engine::SceneObject& back = AddPanel(parent, name, anchor, position, size, kBacking);
    return AddText(back, name + " Text", fontSize, text, colour);
}

float OneLineSize(Engine::UiText& text, float widest, float largest) {
    try {
        // Width is taken to grow in step with size, so one measurement is enough: 500 units at
        // size 60 with 400 allowed gives 60 * 400 / 500 = 48. The string is measured as it stands
        // now, so set it first; the caller applies the returned size.
        const float width = Engine::MeasureTextWidth(text.UsedFont(), text.text, largest);
        return width > widest ? largest * widest / width : largest;
    } catch (const Engine::FontError&) {
        return largest;  // a build without its fonts draws nothing to fit
    }
}

Engine::UiImage& AddFillBar(Engine::SceneObject& parent, const std::string& name, glm::vec2 anchor,
                            glm::vec2 position, glm::vec2 size, glm::vec4 colour) {
    Engine::SceneObject& back = AddPanel(parent, name, anchor, position, size, kBacking);
    Engine::SceneObject& front = back.Scene().CreateObject(name + " Fill", &back.GetTransform());
    // The inset of 8 units leaves the dark back showing as a rim around the fill.
    front.AddComponent<Engine::UiRect>().SetStretch({0, 0}, {1, 1}, {8, 8}, {8, 8});
    auto& fill = front.AddComponent<Engine::UiImage>();
    fill.color = colour;
    fill.raycastTarget = false;
    // The bar's length comes from the image's fill amount, not its rectangle; the amount is left
    // for the caller to set.
    fill.type = Engine::ImageType::Filled;
    fill.fillMethod = Engine::FillMethod::Horizontal;
    return fill;
}

std::shared_ptr<const Engine::Image> UncheckedBoxSprite() {
    static const auto sprite = Paint(InFrame);
    return sprite;
}

std::shared_ptr<const Engine::Image> CheckedBoxSprite() {
    // Uses the same frame as the empty box, so swapping the sprites changes nothing but the tick.
    static const auto sprite = Paint([](glm::vec2 p) { return InFrame(p) || InTick(p); });
    return sprite;
}

std::shared_ptr<const Engine::Image> GearSprite() {
    static const auto sprite = Paint(InGear);
    return sprite;
}

std::shared_ptr<const Engine::Image> UpArrowSprite() {
    // InArrow takes the pointing axis first. Image rows count upwards here, so passing y first
    // puts the apex at the top.
    static const auto sprite = Paint([](glm::vec2 p) { return InArrow(p.y, p.x); });
    return sprite;
}

std::shared_ptr<const Engine::Image> RightArrowSprite() {
    static const auto sprite = Paint([](glm::vec2 p) { return InArrow(p.x, p.y); });
    return sprite;
}

std::shared_ptr<const Engine::Image> FoodSprite() {
    static const auto sprite = Paint(InCloche);
    return sprite;
}

std::shared_ptr<const Engine::Image> DrinkSprite() {
    static const auto sprite = Paint(InCup);
    return sprite;
}

}  // namespace App::Ui
