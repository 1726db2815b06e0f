#include <btBulletDynamicsCommon.h>

#include "engine/physics/bullet_scene.h"

namespace Engine {
namespace {

// Resting contacts flicker around zero distance; anything this close counts as touching.
constexpr float kTouchDistance = 0.001f;

glm::vec3 VelocityOf(const btCollisionObject* object) {
    if (object->getUserIndex() == static_cast<int>(EntryKind::BODY))
        return static_cast<const BodyEntry*>(object->getUserPointer())->velocityBeforeStep;
    if (object->getUserIndex() == static_cast<int>(EntryKind::COLLIDER)) {
        const auto* entry = static_cast<const ColliderEntry*>(object->getUserPointer());
        if (entry->body)
            return entry->body->velocityBeforeStep;
    }
    return glm::vec3(0.0f);
}

}  // namespace

void BulletScene::GatherContacts() {
    tracker_.BeginStep();
    const int count = dispatcher_->getNumManifolds();
    for (int i = 0; i < count; ++i) {
        btPersistentManifold* manifold = dispatcher_->getManifoldByIndexInternal(i);
        const btCollisionObject* object0 = manifold->getBody0();
        const btCollisionObject* object1 = manifold->getBody1();
        for (int p = 0; p < manifold->getNumContacts(); ++p) {
            const btManifoldPoint& point = manifold->getContactPoint(p);
            if (point.getDistance() > kTouchDistance)
                continue;
            ColliderEntry* a = ColliderOf(object0, point.m_index0);
            ColliderEntry* b = ColliderOf(object1, point.m_index1);
            if (!a || !b || a == b)
                continue;
            ContactRecord record;
            record.a = a->ref;
            record.b = b->ref;
            record.trigger = a->key.trigger || b->key.trigger;
            record.point =
                ToGlm((point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f);
            record.normal = ToGlm(point.m_normalWorldOnB);
            record.relativeVelocity = VelocityOf(object0) - VelocityOf(object1);
            tracker_.Touch(a->serial, b->serial, std::move(record));
        }
        // Trigger points linger after the objects part; cleared, every step reads afresh.
        if (!object0->hasContactResponse() || !object1->hasContactResponse())
            manifold->clearManifold();
    }
    ContactTracker::Changes changes = tracker_.EndStep();
    for (auto& record : changes.began)
        pending_.began.push_back(std::move(record));
    for (auto& record : changes.ended)
        pending_.ended.push_back(std::move(record));
}

}  // namespace Engine
