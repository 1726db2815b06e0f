#pragma once

#include <memory>
#include <unordered_set>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/ref.h"
#include "engine/core/world_system.h"
#include "engine/ui/pointer_event_data.h"
#include "engine/ui/ui_draw_list.h"
#include "engine/ui/ui_draw_source.h"
#include "engine/ui/ui_tree.h"

namespace Engine {

class Input;
class SceneObject;

/// The interface's frame: lays out every canvas of the world, routes the pointer to the
/// handlers of the elements under it (enter, exit, down, up, click), keeps presses on the
/// interface from reaching the world, and builds the quads the renderer draws.
///
/// It reads the pointer in OnFrameBegin, so it must be added to the world after Input (systems
/// run in the order they were added); with no Input in the world it routes nothing.
class UiSystem : public WorldSystem, public UiDrawSource {
public:
    /// True when the world being ticked has a UiSystem and the pointer is over one of its
    /// raycast targets.
    static bool PointerOverInterface();

    void OnFrameBegin() override;
    const UiDrawList& BuildDrawList(glm::ivec2 drawablePixels) override;

    /// The window size used to lay out for the pointer; each BuildDrawList sets it too.
    glm::ivec2 ScreenSize() const { return screenSize_; }
    void ScreenSize(glm::ivec2 pixels) { screenSize_ = pixels; }

    /// The part of every window the interface keeps out of (the page passes a phone's safe-area
    /// insets); process-wide, as the screen is. Clamped (SafeArea::Clamped); none by default.
    static void SetSafeArea(const SafeArea& area);
    static SafeArea CurrentSafeArea();

    /// The objects whose active, enabled raycast-target graphics contain `pixel`, topmost first.
    /// Lays the interface out anew at ScreenSize().
    std::vector<Ref<SceneObject>> RaycastAll(glm::vec2 pixel);
    /// Whether the pointer (Input's position) is over a raycast target now.
    bool IsPointerOverInterface();

    /// The elements of the last layout in drawing order (plain pointers: use within one step).
    const std::vector<UiElement>& Elements() const { return elements_; }

private:
    void LayOut(glm::ivec2 pixels);
    void RoutePointer(Input& input);
    void UpdateHover(const Ref<SceneObject>& top);
    void Press(Input& input, const Ref<SceneObject>& top);
    void Release(const Ref<SceneObject>& top);
    void DrawElement(const UiElement& element);

    glm::ivec2 screenSize_{1080, 1920};
    std::vector<UiElement> elements_;
    UiDrawList drawList_;
    PointerEventData pointer_;
    std::vector<Ref<SceneObject>> hovered_;
    // Chosen when the press goes down: a target that goes inactive meanwhile hears nothing,
    // rather than the event passing on to an ancestor that never saw the press.
    Ref<SceneObject> upTarget_;
    Ref<SceneObject> clickTarget_;
    bool pressing_ = false;
    // Held, not just compared, so that a freed element's address cannot be mistaken for another.
    std::unordered_set<std::shared_ptr<RefState>> reportedFailures_;
};

}  // namespace Engine
