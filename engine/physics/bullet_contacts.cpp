/*
 * Turns Bullet's contact manifolds into lists of collider pairs that began or ceased to touch.
 * Each manifold point near enough to count is traced to its two colliders and handed to the
 * tracker between BeginStep and EndStep, and the resulting changes are appended to the pending
 * lists.
 */
#include <btBulletDynamicsCommon.h>

#include "engine/physics/bullet_scene.h"
#include "engine/physics/physics_constants.h"

namespace Engine {
namespace {

// The solver may already have changed the rigid body's velocity, so the one saved before the step
// is used. A collider with a Bullet object of its own takes its body's velocity, or zero if it has
// no body.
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

// The pending records outlast this call, so they carry refs instead of plain entry pointers.
ContactRecord Delivered(const TouchRecord& touch) {
    ContactRecord record;
    record.a = touch.a->ref;
    record.b = touch.b->ref;
    record.trigger = touch.trigger;
    record.point = touch.point;
    record.normal = touch.normal;
    record.relativeVelocity = touch.relativeVelocity;
    return record;
}

}  // namespace

void BulletScene::GatherContacts() {
    tracker_.BeginStep();
    const int count = dispatcher_->getNumManifolds();
    for (int i = 0; i < count; ++i) {
        btPersistentManifold* manifold = dispatcher_->getManifoldByIndexInternal(i);
        // Most pairs of a crowd only have overlapping bounds; their objects stay unread.
        if (manifold->getNumContacts() == 0)
            continue;
        const btCollisionObject* object0 = manifold->getBody0();
        const btCollisionObject* object1 = manifold->getBody1();
        const ColliderEntry* lastA = nullptr;
        const ColliderEntry* lastB = nullptr;
        for (int p = 0; p < manifold->getNumContacts(); ++p) {
            const btManifoldPoint& point = manifold->getContactPoint(p);
            // Bullet's distance is negative for overlap and positive across a gap, so points up to
            // kTouchDistance apart still count.
            if (point.getDistance() > kTouchDistance)
                continue;
            // The point's index names the child hit in a compound, so one manifold can yield
            // several collider pairs.
            ColliderEntry* a = ColliderOf(object0, point.m_index0);
            ColliderEntry* b = ColliderOf(object1, point.m_index1);
            // The first record of a pair wins, so the pair's further points add nothing.
            if (!a || !b || a == b || (a == lastA && b == lastB))
                continue;
            lastA = a;
            lastB = b;
            TouchRecord record;
            record.a = a;
            record.b = b;
            record.trigger = a->key.trigger || b->key.trigger;
            record.point =
                ToGlm((point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f);
            // The normal points from b towards a. If a falls at (0, -3, 0) onto a resting b with
            // normal (0, 1, 0), the relative velocity is (0, -3, 0) and its dot product with the
            // normal is -3: negative means approaching.
            record.normal = ToGlm(point.m_normalWorldOnB);
            record.relativeVelocity = VelocityOf(object0) - VelocityOf(object1);
            tracker_.Touch(a->serial, b->serial, std::move(record));
        }
        // Trigger points linger after the objects part; cleared, every step reads afresh.
        if (!object0->hasContactResponse() || !object1->hasContactResponse())
            manifold->clearManifold();
    }
    const auto& changes = tracker_.EndStep();
    for (const TouchRecord& touch : changes.began)
        pending_.began.push_back(Delivered(touch));
    for (const TouchRecord& touch : changes.ended)
        pending_.ended.push_back(Delivered(touch));
}

}  // namespace Engine
