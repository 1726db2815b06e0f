/*
 * Chooses one target per frame, an enemy or the finish, and turns the arrow towards it. OnStart
 * must have fetched the shared enemy list before OnUpdate reads it. Both target paths end in
 * Point, which decides by distance between Show and Hide; these touch the animator only when
 * isEnabled changes.
 */
#include "game/indicators/direction_indicator.h"

#include "engine/animation/animator.h"
#include "engine/core/transform.h"

namespace Game {

namespace {

constexpr float kFarthestEnemy = 100.0f;
constexpr std::size_t kMostGuidedEnemies = 2;
constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};

}  // namespace

void DirectionIndicator::OnCreate() {
    myTransform = Engine::Ref<Engine::Transform>(GetTransform());
}

void DirectionIndicator::OnStart() {
    aiList = &InputAI::GetAiList();
}

void DirectionIndicator::OnUpdate() {
    if (aiList->empty())
        PointAtFinish();
    else
        PointAtEnemy();
}

void DirectionIndicator::PointAtEnemy() {
    // The size also counts entries whose reference is empty, which the loop below skips.
    if (aiList->size() > kMostGuidedEnemies) {
        Hide();
        return;
    }
    const glm::vec3 from = myTransform->Position();
    float best = kFarthestEnemy;
    const Engine::Transform* nearest = nullptr;
    for (const Engine::Ref<Engine::Transform>& enemy : *aiList) {
        const Engine::Transform* at = enemy.TryGet();
        if (at == nullptr)
            continue;
        const float distance = glm::distance(from, at->Position());
        // The strict test leaves out enemies at 100 or farther and keeps the first of two equally
        // near ones: distances 120, 30, 30 choose the second entry.
        if (distance < best) {
            best = distance;
            nearest = at;
        }
    }
    // Every enemy far off: the arrow keeps what it showed last frame.
    if (nearest != nullptr)
        Point(nearest->Position() - from, best);
}

void DirectionIndicator::PointAtFinish() {
    const glm::vec3 toFinish = finish->Position() - myTransform->Position();
    Point(toFinish, glm::length(toFinish));
}

void DirectionIndicator::Point(const glm::vec3& direction, float distance) {
    // With the default threshold of 8, a target at 7.9 hides the arrow and one at exactly 8 shows
    // it.
    if (distance < distTreshold)
        Hide();
    else
        Show(direction);
}

void DirectionIndicator::Show(const glm::vec3& direction) {
    if (!isEnabled) {
        isEnabled = true;
        animator->SetBool("enabled", true);
    }
    // A target standing on the arrow (a threshold of 0 lets it show) leaves the heading alone.
    if (glm::dot(direction, direction) <= 0.0f)
        return;
    Engine::Transform& self = *myTransform;
    // LookAt takes a point, not a direction, hence the added position. Normalising a zero vector
    // would give NaN, which the return above prevents.
    self.LookAt(self.Position() + glm::normalize(direction), kUp);
}

void DirectionIndicator::Hide() {
    if (!isEnabled)
        return;
    isEnabled = false;
    animator->SetBool("enabled", false);
}

}  // namespace Game
