/*
 * Checks how a scene object finds components on itself, down the tree and up it, and how its
 * active state, layer and tag behave. The fixture builds a three-level chain, Root, Child and
 * Grandchild, in a TestWorld. gtest constructs the fixture anew for each test, so a component
 * added or an object switched off in one test is not seen by the next. The last test needs no
 * world, because its component is never added to an object.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "support/test_world.h"

namespace {

using Engine::Component;
using Engine::SceneObject;
using TestSupport::TestWorld;

// Deliberately unrelated to Component, so a search for it can succeed only through a class such as
// Coin that inherits from both.
class Pickup {
public:
    virtual ~Pickup() = default;
    virtual int Worth() const = 0;
};
class Coin : public Component, public Pickup {
public:
    int Worth() const override { return 5; }
};
class Marker : public Component {};

class SceneObjectTest : public ::testing::Test {
protected:
    // Must stay the first member: the references below are initialised from it in declaration
    // order, and each object needs its parent to exist already.
    TestWorld t;
    SceneObject& root = t.Create("Root");
    SceneObject& child = t.Create("Child", &root);
    SceneObject& grandchild = t.Create("Grandchild", &child);
};

TEST_F(SceneObjectTest, ComponentsAreFoundByClassOrInterfaceInOrder) {
    Marker& first = root.AddComponent<Marker>();
    Coin& coin = root.AddComponent<Coin>();
    Marker& second = root.AddComponent<Marker>();
    EXPECT_EQ(root.GetComponent<Marker>(), &first);
    EXPECT_EQ(root.GetComponent<Pickup>(), &coin);
    EXPECT_EQ(root.GetComponent<Pickup>()->Worth(), 5);
    EXPECT_EQ(root.GetComponents<Marker>(), (std::vector<Marker*>{&first, &second}));
    EXPECT_EQ(child.GetComponent<Marker>(), nullptr);
    EXPECT_EQ(&coin.Object(), &root);
    EXPECT_EQ(&coin.GetTransform(), &root.GetTransform());
    EXPECT_EQ(&coin.World(), &t.World());
    // Three components were added, so the valid indices are 0 to 2 and 3 is the first one past the
    // end.
    EXPECT_THROW(root.ComponentAt(3), std::out_of_range);
}

TEST_F(SceneObjectTest, ChildrenSearchSkipsInactiveObjectsUnlessAsked) {
    Coin& deep = grandchild.AddComponent<Coin>();
    EXPECT_EQ(root.GetComponentInChildren<Pickup>(), &deep);
    // Only the middle object is switched off. The coin sits one level lower on an object whose own
    // flag is still set, yet the default search no longer reaches it.
    child.SetActive(false);
    EXPECT_EQ(root.GetComponentInChildren<Pickup>(), nullptr);
    EXPECT_EQ(root.GetComponentInChildren<Pickup>(true), &deep);
}

TEST_F(SceneObjectTest, ParentSearchStartsAtTheObjectItself) {
    Marker& top = root.AddComponent<Marker>();
    EXPECT_EQ(grandchild.GetComponentInParent<Marker>(), &top);
    // A nearer match now exists, so the search must stop at the grandchild itself instead of going
    // on up to the root.
    Marker& own = grandchild.AddComponent<Marker>();
    EXPECT_EQ(grandchild.GetComponentInParent<Marker>(), &own);
}

TEST_F(SceneObjectTest, ActiveInHierarchyFollowsEveryAncestor) {
    root.SetActive(false);
    EXPECT_TRUE(grandchild.ActiveSelf());
    EXPECT_FALSE(grandchild.ActiveInHierarchy());
    root.SetActive(true);
    EXPECT_TRUE(grandchild.ActiveInHierarchy());
}

TEST_F(SceneObjectTest, LayerIsCheckedAndTagCompared) {
    root.Layer(31);
    EXPECT_EQ(root.Layer(), 31);
    EXPECT_THROW(root.Layer(32), std::out_of_range);
    EXPECT_THROW(root.Layer(-1), std::out_of_range);
    root.Tag("Player");
    EXPECT_TRUE(root.CompareTag("Player"));
    EXPECT_EQ(t.Scene().FindWithTag("Player"), &root);
}

TEST(ComponentAlone, ReachingItsObjectBeforeItIsAddedIsAClearError) {
    Marker loose;
    EXPECT_THROW(loose.Object(), std::logic_error);
    EXPECT_FALSE(loose.IsActiveAndEnabled());
}

}  // namespace
