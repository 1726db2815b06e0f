#pragma once

#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/scene_object.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/pointer_handlers.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"
#include "support/test_world.h"

namespace UiTest {

/// A headless world with Input and then the interface system, a 1080 x 1920 screen (one pixel
/// per design unit) and helpers to build elements and move the pointer.
class UiFixture {
public:
    UiFixture()
        : input(test.World().AddSystem<Engine::Input>()),
          ui(test.World().AddSystem<Engine::UiSystem>()) {
        ui.ScreenSize(glm::ivec2(1080, 1920));
    }

    Engine::SceneObject& MakeCanvas(const std::string& name = "canvas", int sortOrder = 0) {
        Engine::SceneObject& object = test.Create(name);
        object.AddComponent<Engine::Canvas>().sortOrder = sortOrder;
        return object;
    }

    /// An element pinned at the parent's bottom-left corner, `min` and `size` in design units,
    /// with a raycast-target image.
    Engine::SceneObject& MakeBox(const std::string& name, Engine::SceneObject& parent,
                                 glm::vec2 min, glm::vec2 size) {
        Engine::SceneObject& object = test.Create(name, &parent);
        object.AddComponent<Engine::UiRect>().SetRect(glm::vec2(0.0f), min, size, glm::vec2(0.0f));
        object.AddComponent<Engine::UiImage>();
        return object;
    }

    /// Runs one frame with the pointer at `pixel`, the button held or not.
    void Pointer(glm::vec2 pixel, bool held) {
        Engine::InputState state;
        state.pointer.position = pixel;
        state.pointer.buttons[0].held = held;
        input.Feed(state);
        test.Step();
    }
    /// A press and a release within one frame.
    void Tap(glm::vec2 pixel) {
        Engine::InputState state;
        state.pointer.position = pixel;
        state.pointer.buttons[0].Press();
        state.pointer.buttons[0].Release();
        input.Feed(state);
        test.Step();
    }

    std::vector<std::string> HitNames(glm::vec2 pixel) {
        std::vector<std::string> names;
        for (const auto& hit : ui.RaycastAll(pixel))
            names.push_back(hit->Name());
        return names;
    }

    TestSupport::TestWorld test;
    Engine::Input& input;
    Engine::UiSystem& ui;
};

/// Records every pointer event its object hears as "name:event".
class PointerRecorder : public Engine::Component,
                        public Engine::PointerEnterHandler,
                        public Engine::PointerExitHandler,
                        public Engine::PointerDownHandler,
                        public Engine::PointerUpHandler,
                        public Engine::PointerClickHandler {
public:
    explicit PointerRecorder(std::vector<std::string>& log) : log_(log) {}

    void OnPointerEnter(Engine::PointerEventData&) override { Note("enter"); }
    void OnPointerExit(Engine::PointerEventData&) override { Note("exit"); }
    void OnPointerDown(Engine::PointerEventData&) override { Note("down"); }
    void OnPointerUp(Engine::PointerEventData&) override { Note("up"); }
    void OnPointerClick(Engine::PointerEventData&) override { Note("click"); }

private:
    void Note(const char* what) { log_.push_back(Object().Name() + ":" + what); }
    std::vector<std::string>& log_;
};

}  // namespace UiTest
