/*
 * Moves a focus cursor over the merge grid and turns its submits into lifts and drops by the
 * grabber. The state is one index, `at`, into the list Places builds: the grid's detectors, then
 * the bin. MoveWithin projects that list to the screen to choose the next index, and FocusRect
 * frames the current one. Submit either lifts or drops, depending on whether the grabber holds
 * something, and losing focus hands the item back.
 */
#include "game/grid/grid_cursor.h"

#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

#include "engine/camera/camera.h"
#include "engine/core/transform.h"
#include "game/grid/grid_spacer.h"
#include "game/grid/sell_bin.h"
#include "game/grid/slot_detector.h"
#include "game/grid/slot_grabber.h"

namespace Game {

namespace {

glm::vec2 Direction(Engine::FocusMove move) {
    switch (move) {
        case Engine::FocusMove::Up:
            return {0.0f, 1.0f};
        case Engine::FocusMove::Down:
            return {0.0f, -1.0f};
        case Engine::FocusMove::Left:
            return {-1.0f, 0.0f};
        case Engine::FocusMove::Right:
            break;
    }
    return {1.0f, 0.0f};
}

// How far `offset` goes along `direction`, or nothing when it turns more than 45 degrees off.
std::optional<float> Along(glm::vec2 offset, glm::vec2 direction) {
    const float ahead = glm::dot(offset, direction);
    const float aside = std::fabs(offset.x * direction.y - offset.y * direction.x);
    // The 0.5 floor rejects the place the offset starts from, whose offset is zero, and anything
    // level with it or behind.
    if (ahead <= 0.5f || aside > ahead)
        return std::nullopt;
    // Going right, an offset of (100, 20) scores 100 + 2 * 20 = 140, while an exact diagonal (100,
    // 100) still counts but scores 300.
    return ahead + 2.0f * aside;  // straight on before diagonally
}

}  // namespace

bool GridCursor::CanFocus() const {
    return IsActiveAndEnabled() && grid && grabber && grabber->IsActiveAndEnabled() &&
           Engine::Camera::Main() && !grid->detectorList.empty();
}

bool GridCursor::OnBin() const {
    return grid && at >= grid->detectorList.size();
}

SlotDetector* GridCursor::SlotAt(std::size_t index) const {
    if (!grid || index >= grid->detectorList.size())
        return nullptr;
    return grid->detectorList[index].TryGet();
}

std::vector<glm::vec3> GridCursor::Places() const {
    std::vector<glm::vec3> places;
    // A detector that is gone still adds an entry, so that indices here match `detectorList` and
    // the bin lands at its size, the index OnBin tests for.
    for (const auto& detector : grid->detectorList)
        places.push_back(detector ? detector->GetTransform().Position() : glm::vec3(0.0f));
    if (bin && bin->IsActiveAndEnabled())
        places.push_back(bin->GetTransform().Position());
    return places;
}

std::optional<glm::vec2> GridCursor::OnScreen(glm::vec3 point) const {
    const auto camera = Engine::Camera::Main();
    if (!camera)
        return std::nullopt;
    return glm::vec2(camera->WorldToScreen(point));
}

Engine::PixelRect GridCursor::FocusRect() const {
    const std::vector<glm::vec3> places = Places();
    if (places.size() < 2 || at >= places.size())
        return {};
    const auto centre = OnScreen(places[at]);
    const auto first = OnScreen(places[0]), second = OnScreen(places[1]);
    if (!centre || !first || !second)
        return {};
    // A tile's size on screen is the step between neighbouring slots, less a little gap.
    const float half = 0.45f * glm::distance(*first, *second);
    // With neighbours 100 pixels apart, half is 45 and the frame is 90 pixels wide.
    return {*centre - glm::vec2(half), *centre + glm::vec2(half)};
}

bool GridCursor::MoveWithin(Engine::FocusMove move) {
    const std::vector<glm::vec3> places = Places();
    const auto from = at < places.size() ? OnScreen(places[at]) : std::nullopt;
    if (!from)
        return false;
    std::size_t best = places.size();
    float nearest = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i < places.size(); ++i) {
        const auto to = OnScreen(places[i]);
        const auto distance = to ? Along(*to - *from, Direction(move)) : std::nullopt;
        // The strict comparison lets the earlier place win a tie.
        if (i != at && distance && *distance < nearest) {
            nearest = *distance;
            best = i;
        }
    }
    // Nothing lies that way: `at` stays, and false lets the focus leave the grid.
    if (best == places.size())
        return false;
    at = best;
    grabber->HoldOver(places[best]);
    return true;
}

void GridCursor::Submit() {
    if (!grabber->selected) {
        // HoldOver must follow Lift, which clears the point the item is held over.
        if (SlotDetector* slot = SlotAt(at); slot != nullptr && grabber->Lift(*slot))
            grabber->HoldOver(slot->GetTransform().Position());
        return;
    }
    if (SlotDetector* slot = SlotAt(at))
        grabber->DropOn(*slot);
    else if (OnBin() && bin)
        grabber->DropOn(*bin);
}

void GridCursor::FocusChanged(bool focused) {
    if (!focused && grabber)
        grabber->PutBack();
}

}  // namespace Game
