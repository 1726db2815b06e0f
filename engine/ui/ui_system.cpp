/*
 * Routes the pointer through the laid-out interface and collects its quads for drawing. At the
 * start of a frame the elements are laid out anew and hit-tested; the topmost hit drives hover
 * first, then press and release. BuildDrawList lays out again, because handlers and updates may
 * have moved things since. Both passes share elements_ and screenSize_, so the pointer is tested
 * against the size last drawn or set. pointer_ is the one event record passed to the handlers,
 * hence its fields are filled in before an event is sent.
 */
#include "engine/ui/ui_system.h"

#include <algorithm>
#include <exception>

#include "engine/core/process_state.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/platform/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/pointer_dispatch.h"
#include "engine/ui/pointer_handlers.h"
#include "engine/ui/ui_graphic.h"

namespace Engine {

namespace {

bool Contains(const std::vector<Ref<SceneObject>>& list, const Ref<SceneObject>& object) {
    return std::find(list.begin(), list.end(), object) != list.end();
}

// One active raycast target on the object is enough for a hit; an object without graphics, or with
// only non-target ones, lets the pointer through to what lies beneath.
bool HitsElement(const UiElement& element, glm::vec2 pixel) {
    if (!element.rect.Contains(pixel))
        return false;
    for (const UiGraphic* graphic : element.object->GetComponents<UiGraphic>()) {
        if (graphic->raycastTarget && graphic->IsActiveAndEnabled())
            return true;
    }
    return false;
}

SafeArea& SharedSafeArea() {
    static SafeArea area;
    // The static initialiser runs its lambda once, so the reset callback is registered a single
    // time however often the area is read.
    static const bool registered = [] {
        ProcessState::Register("Engine.UiSystem.SafeArea", [] { area = {}; });
        return true;
    }();
    (void)registered;
    return area;
}

}  // namespace

void UiSystem::SetSafeArea(const SafeArea& area) {
    SharedSafeArea() = area.Clamped();
}

SafeArea UiSystem::CurrentSafeArea() {
    return SharedSafeArea();
}

bool UiSystem::PointerOverInterface() {
    Engine::World* world = Engine::World::TryCurrent();
    UiSystem* system = world ? world->GetSystem<UiSystem>() : nullptr;
    return system && system->IsPointerOverInterface();
}

void UiSystem::LayOut(glm::ivec2 pixels) {
    elements_ = LayOutCanvases(Canvas::Live(World()), pixels, SharedSafeArea());
}

std::vector<Ref<SceneObject>> UiSystem::RaycastAll(glm::vec2 pixel) {
    LayOut(screenSize_);
    std::vector<Ref<SceneObject>> hits;
    // elements_ is in drawing order, so walking it backwards puts the element drawn last, and thus
    // on top, at the front of the hits.
    for (auto it = elements_.rbegin(); it != elements_.rend(); ++it) {
        if (HitsElement(*it, pixel))
            hits.emplace_back(*it->object);
    }
    return hits;
}

bool UiSystem::IsPointerOverInterface() {
    const Input* input = World().GetSystem<Input>();
    return input && !RaycastAll(input->MousePosition()).empty();
}

void UiSystem::OnFrameBegin() {
    if (Input* input = World().GetSystem<Input>())
        RoutePointer(*input);
}

void UiSystem::RoutePointer(Input& input) {
    pointer_.position = input.MousePosition();
    const std::vector<Ref<SceneObject>> hits = RaycastAll(pointer_.position);
    const Ref<SceneObject> top = hits.empty() ? Ref<SceneObject>() : hits.front();
    pointer_.pointerCurrentRaycast = top;
    UpdateHover(top);
    // One frame can hold a release and a new press (or a whole tap): keep their real order.
    const ButtonState& button = input.RawMouseButton(0);
    // This ends a press from an earlier frame before a new one may start. With release and press
    // in one frame and the button still held, Release runs, then Press, and the last check is
    // skipped. A whole tap in one frame skips this check, presses, and is released by the last
    // one.
    if (button.released && pressing_)
        Release(top);
    if (button.pressed)
        Press(input, top);
    if (button.released && pressing_ && !button.held)
        Release(top);
}

// Compares the old and new ancestor chains, so objects in both hear nothing. Moving from an icon
// to a label in the same button exits the icon and enters the label, but not the button. Exits run
// deepest first, enters from the root down, and hovered_ is replaced only after both loops have
// compared against it.
void UiSystem::UpdateHover(const Ref<SceneObject>& top) {
    std::vector<Ref<SceneObject>> chain = AncestorChain(top);
    for (const Ref<SceneObject>& left : hovered_) {
        if (!Contains(chain, left))
            SendPointerEvent(left, &PointerExitHandler::OnPointerExit, pointer_);
    }
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (!Contains(hovered_, *it))
            SendPointerEvent(*it, &PointerEnterHandler::OnPointerEnter, pointer_);
    }
    hovered_ = std::move(chain);
}

void UiSystem::Press(Input& input, const Ref<SceneObject>& top) {
    pressing_ = true;
    pointer_.pressPosition = pointer_.position;
    upTarget_ = NearestWithHandler<PointerUpHandler>(top);
    clickTarget_ = NearestWithHandler<PointerClickHandler>(top);
    const Ref<SceneObject> down = NearestWithHandler<PointerDownHandler>(top);
    // Without a down handler the click target counts as the pressed object. It is set before the
    // event goes out, so the handler can read it.
    pointer_.pointerPress = down ? down : clickTarget_;
    if (top)
        input.ConsumePointer();
    SendPointerEvent(down, &PointerDownHandler::OnPointerDown, pointer_);
}

void UiSystem::Release(const Ref<SceneObject>& top) {
    pressing_ = false;
    SendPointerEvent(upTarget_, &PointerUpHandler::OnPointerUp, pointer_);
    // The click target is looked up again from the element now under the pointer. Pressing a
    // button's label and releasing on its icon still clicks the button, while releasing elsewhere
    // sends only the up event.
    const Ref<SceneObject> click = NearestWithHandler<PointerClickHandler>(top);
    if (click && click == clickTarget_)
        SendPointerEvent(click, &PointerClickHandler::OnPointerClick, pointer_);
    upTarget_.Reset();
    clickTarget_.Reset();
    pointer_.pointerPress.Reset();
}

const UiDrawList& UiSystem::BuildDrawList(glm::ivec2 drawablePixels) {
    screenSize_ = drawablePixels;
    LayOut(drawablePixels);
    drawList_.quads.clear();
    for (const UiElement& element : elements_)
        DrawElement(element);
    return drawList_;
}

void UiSystem::DrawElement(const UiElement& element) {
    for (UiGraphic* graphic : element.object->GetComponents<UiGraphic>()) {
        if (!graphic->IsActiveAndEnabled())
            continue;
        // The try sits inside the loop so that one throwing graphic does not keep the remaining
        // ones from being drawn.
        try {
            graphic->AppendQuads(element.rect, element.scale, drawList_);
        } catch (const std::exception& error) {
            // Drawing runs every frame: say it once per element, not sixty times a second.
            if (reportedFailures_.insert(graphic->SharedRefState()).second)
                Log::Error("UiSystem: cannot draw \"" + element.object->Name() +
                           "\": " + error.what());
        }
    }
}

}  // namespace Engine
