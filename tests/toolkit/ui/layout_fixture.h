#pragma once

#include <cstddef>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/scene_object.h"
#include "engine/ui/pixel_rect.h"
#include "engine/ui/ui_rect.h"
#include "support/test_world.h"

namespace LayoutTest {

/// Where a child ended up: x from its parent's left edge, y down from its top edge, and size.
struct Placed {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
};

/// A layout object of a given size (its anchors meet, so its size delta is its size) with
/// children added on demand, laid out by calling Arrange as the interface's pass would.
template <class Layout>
class LayoutFixture {
public:
    explicit LayoutFixture(glm::vec2 size = glm::vec2(300.0f))
        : root(test.Create("layout")), size_(size) {
        root.AddComponent<Engine::UiRect>().SetRect(glm::vec2(0.5f), glm::vec2(0.0f), size);
        layout = &root.AddComponent<Layout>();
    }

    void AddChildren(int count) {
        for (int i = 0; i < count; ++i) {
            Engine::SceneObject& child = test.Create("child", &root);
            children.push_back(&child.AddComponent<Engine::UiRect>());
        }
    }
    void Arrange() { layout->Arrange(size_); }
    void Resize(glm::vec2 size) {
        size_ = size;
        root.GetComponent<Engine::UiRect>()->sizeDelta = size;
    }

    Placed At(std::size_t index) const {
        const Engine::PixelRect parent{glm::vec2(0.0f), size_};
        const Engine::PixelRect rect = children.at(index)->Compute(parent, 1.0f);
        return {rect.min.x, size_.y - rect.max.y, rect.Size().x, rect.Size().y};
    }
    std::vector<float> Xs() const {
        std::vector<float> xs;
        for (std::size_t i = 0; i < children.size(); ++i)
            xs.push_back(At(i).x);
        return xs;
    }

    TestSupport::TestWorld test;
    Engine::SceneObject& root;
    Layout* layout = nullptr;
    std::vector<Engine::UiRect*> children;

private:
    glm::vec2 size_;
};

}  // namespace LayoutTest
