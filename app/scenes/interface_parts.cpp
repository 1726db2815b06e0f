/*
 * Makes the basic interface pieces, each a new child object of the given parent with its rectangle
 * set before its visuals are added. The larger pieces reuse the smaller: a button holds a text
 * from AddText, and a fill bar lays its fill inside a panel from AddPanel. Each function returns
 * the part its caller goes on to change, while the objects themselves stay with the parent's
 * scene.
 */
#include "app/scenes/interface_parts.h"

#include "engine/core/transform.h"
#include "engine/ui/ui_rect.h"

namespace App {

Engine::SceneObject& AddPanel(Engine::SceneObject& parent, const std::string& name,
                              glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
                              glm::vec4 colour) {
    Engine::SceneObject& panel = parent.Scene().CreateObject(name, &parent.GetTransform());
    panel.AddComponent<Engine::UiRect>().SetRect(anchor, position, size);
    // The default colour has alpha 0, so such a panel is a bare rectangle that only groups and
    // places its children.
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

Engine::Button& AddButton(Engine::SceneObject& parent, const std::string& label, glm::vec2 anchor,
                          glm::vec2 position, glm::vec2 size, glm::vec4 colour, float fontSize) {
    Engine::SceneObject& object = parent.Scene().CreateObject(label, &parent.GetTransform());
    object.AddComponent<Engine::UiRect>().SetRect(anchor, position, size);
    // raycastTarget is not switched off here as it is in AddPanel, since a button needs presses to
    // land on its image.
    object.AddComponent<Engine::UiImage>().color = colour;
    auto& button = object.AddComponent<Engine::Button>();
    AddText(object, label + " Text", fontSize, label);
    return button;
}

Engine::UiImage& AddFillBar(Engine::SceneObject& parent, const std::string& name, glm::vec2 anchor,
                            glm::vec2 position, glm::vec2 size, glm::vec4 colour) {
    Engine::SceneObject& back =
        AddPanel(parent, name, anchor, position, size, {0.1f, 0.1f, 0.15f, 0.6f});
    Engine::SceneObject& front = back.Scene().CreateObject(name + " Fill", &back.GetTransform());
    // Inset by 8 units on every side, so the dark back shows as a frame: a 400 by 40 bar leaves
    // 384 by 24 for the fill.
    front.AddComponent<Engine::UiRect>().SetStretch({0, 0}, {1, 1}, {8, 8}, {8, 8});
    auto& fill = front.AddComponent<Engine::UiImage>();
    fill.color = colour;
    fill.raycastTarget = false;
    fill.type = Engine::ImageType::Filled;
    fill.fillMethod = Engine::FillMethod::Horizontal;
    return fill;
}

}  // namespace App
