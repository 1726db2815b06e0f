/*
 * Checks the handles that refer to components and scene objects without keeping them alive. They
 * compare by target, convert to a base type, downcast with a check, and turn false once the target
 * is destroyed. The tests with live targets build objects in a test world and step it where
 * destruction has to take effect.
 */
#include <gtest/gtest.h>

#include <unordered_set>

#include "support/test_world.h"

namespace {

using Engine::Component;
using Engine::MissingReferenceError;
using Engine::Ref;
using Engine::SceneObject;
using TestSupport::TestWorld;

class Health : public Component {
public:
    int points = 3;
};
class Armour : public Health {};

TEST(Ref, EmptyIsFalseAndThrowsWhenUsed) {
    const Ref<Health> empty;
    EXPECT_FALSE(empty);
    EXPECT_TRUE(empty == nullptr);
    EXPECT_EQ(empty.TryGet(), nullptr);
    // Using an empty handle throws, whereas TryGet above reports the same state as a null pointer.
    EXPECT_THROW(empty->points, MissingReferenceError);
}

TEST(Ref, ComparesIdentityAndConvertsToABase) {
    TestWorld t;
    SceneObject& object = t.Create("Knight");
    Armour& armour = object.AddComponent<Armour>();
    Health& health = object.AddComponent<Health>();
    const Ref<Armour> armourRef = armour;
    const Ref<Health> asBase = armourRef;
    EXPECT_TRUE(asBase == armourRef);
    EXPECT_FALSE(asBase == Ref<Health>(health));
    EXPECT_EQ(&asBase.Get(), &armour);
    EXPECT_EQ(asBase->points, 3);

    // The first two handles point at the same armour, one converted from a derived handle, so they
    // must hash and compare alike: three entries become two.
    const std::unordered_set<Ref<Health>> set{asBase, Ref<Health>(armour), Ref<Health>(health)};
    EXPECT_EQ(set.size(), 2u);
}

TEST(Ref, CheckedDowncastIsEmptyForAnotherType) {
    TestWorld t;
    SceneObject& object = t.Create("Knight");
    const Ref<Component> armour = object.AddComponent<Armour>();
    const Ref<Component> health = object.AddComponent<Health>();
    EXPECT_TRUE(armour.As<Armour>());
    EXPECT_TRUE(health.As<Health>());
    EXPECT_FALSE(health.As<Armour>());
}

TEST(Ref, DowncastOfADestroyedTargetIsEmpty) {
    TestWorld t;
    SceneObject& object = t.Create("Knight");
    const Ref<Component> armour = object.AddComponent<Armour>();
    t.Scene().Destroy(object);
    // Destroy takes effect during the step, so the handle is tested after it.
    t.Step();
    EXPECT_FALSE(armour.As<Armour>());
}

TEST(Ref, ObjectAndTransformHandlesLiveAndDieTogether) {
    TestWorld t;
    SceneObject& object = t.Create("Tower");
    const Ref<Engine::Transform> transform = object.GetTransform();
    const Ref<SceneObject> self = object;
    EXPECT_TRUE(transform);
    // The transform leads back to the very object it came from, not to a copy.
    EXPECT_EQ(&transform->Object(), &self.Get());
    t.Scene().Destroy(object);
    t.Step();
    EXPECT_FALSE(transform);
    EXPECT_FALSE(self);
}

}  // namespace
