#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/active_set.h"
#include "engine/core/scene_object.h"

namespace Engine {

namespace {

// Enabled canvases of every world, in the order they were enabled. Refs turn false when a world
// ends, so entries of a finished world are dropped on the next query instead of dangling.
ActiveSet<Canvas>& EnabledCanvases() {
    static ActiveSet<Canvas> canvases;
    return canvases;
}

}  // namespace

float Canvas::ScaleFactor(glm::ivec2 drawablePixels) const {
    if (drawablePixels.x <= 0 || drawablePixels.y <= 0)
        return 1.0f;
    if (matchShorterSide)
        return ShorterSideScale(glm::vec2(drawablePixels));
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    const float byWidth = std::log(static_cast<float>(drawablePixels.x) / kDesignSize.x);
    const float byHeight = std::log(static_cast<float>(drawablePixels.y) / kDesignSize.y);
    return std::exp(byWidth + (byHeight - byWidth) * match);
}

float Canvas::ShorterSideScale(glm::vec2 drawablePixels) {
    const float shorter = std::max(1.0f, std::min(drawablePixels.x, drawablePixels.y));
    const float longer = std::max(1.0f, std::max(drawablePixels.x, drawablePixels.y));
    return std::min(shorter / kDesignSize.x, longer / kDesignSize.y);
}

std::vector<Canvas*> Canvas::Live(const Engine::World& world) {
    EnabledCanvases().DropEnded();
    std::vector<Canvas*> live;
    for (const Ref<Canvas>& canvas : EnabledCanvases().Members()) {
        if (&canvas->World() == &world && canvas->IsActiveAndEnabled())
            live.push_back(canvas.TryGet());
    }
    std::stable_sort(live.begin(), live.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
    return live;
}

void Canvas::OnEnabled() {
    EnabledCanvases().Add(*this);
}

void Canvas::OnDisabled() {
    EnabledCanvases().Remove(*this);
}

}  // namespace Engine
