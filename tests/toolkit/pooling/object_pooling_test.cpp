/*
 * Checks a pool that hands out clones of templates and takes them back when they are deactivated.
 * Each template has its own stack of free clones; Instantiate reuses the one returned last or
 * builds a new one when none is left. There is no separate return call: switching a clone or its
 * parent off puts it on the stack, and waking it takes it off. The pool belongs to the process and
 * not to a world, so it must cope with clones that were destroyed in the meantime.
 */
#include "toolkit/pooling/object_pooling.h"

#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/process_state.h"
#include "engine/core/scene.h"
#include "engine/core/template.h"
#include "engine/core/world.h"
#include "support/test_world.h"
#include "toolkit/pooling/object_pool_instance.h"

namespace Halvorn::ObjectPooling {
namespace {

using Engine::Ref;
using Engine::SceneObject;

// Notes where its object stood each time its enable step ran.
class PlaceProbe : public Engine::Component {
public:
    explicit PlaceProbe(std::vector<glm::vec3>& seen) : seen_(seen) {}
    // Records the position at the moment of enabling, which tells placing before waking from
    // placing after it.
    void OnEnabled() override { seen_.push_back(GetTransform().Position()); }

private:
    // Refers to the fixture's list, so all clones write to one shared record in the order they
    // wake.
    std::vector<glm::vec3>& seen_;
};

bool Near(const glm::vec3& a, const glm::vec3& b) {
    return glm::all(glm::epsilonEqual(a, b, 1e-4f));
}

class ObjectPoolingTest : public ::testing::Test {
protected:
    ObjectPoolingTest() {
        enemy = &AddTemplate("Enemy", true);
        bullet = &AddTemplate("Bullet", true);
        spawner = &tw.Create("Spawner");
        // Moved and turned, so that a place wrongly taken as local to this parent would differ
        // from the world position asked for.
        spawner->GetTransform().Position({10, 0, 0});
        spawner->GetTransform().Rotation(Engine::EulerDegrees(0, 90, 0));
    }

    // The lambda runs when a clone is built, not when one is reused, so builds counts the clones
    // made. It holds its own copy of the name because it is called after this function has
    // returned.
    const Engine::Template& AddTemplate(const std::string& name, bool active) {
        return templates.Add(
            name,
            [this, name](SceneObject& root) {
                ++builds[name];
                root.AddComponent<PlaceProbe>(enabledAt);
            },
            {}, active);
    }
    SceneObject& Take(const Engine::Template& source, glm::vec3 at = {},
                      Engine::Transform* parent = nullptr) {
        return ObjectPooling::Instantiate(source, at, glm::quat(1, 0, 0, 0), parent);
    }

    TestSupport::TestWorld tw;
    Engine::TemplateRegistry templates;
    std::map<std::string, int> builds;
    std::vector<glm::vec3> enabledAt;
    const Engine::Template* enemy = nullptr;
    const Engine::Template* bullet = nullptr;
    SceneObject* spawner = nullptr;
};

TEST_F(ObjectPoolingTest, ANewCloneIsPlacedInTheWorldUnderItsParentAndKnowsItsStack) {
    // The pool comes into being with the first Instantiate call.
    EXPECT_FALSE(ObjectPooling::Exists());
    const glm::quat turn = Engine::EulerDegrees(0, 45, 0);
    SceneObject& clone =
        ObjectPooling::Instantiate(*enemy, {1, 2, 3}, turn, &spawner->GetTransform());
    EXPECT_TRUE(ObjectPooling::Exists());
    EXPECT_TRUE(clone.ActiveInHierarchy());
    EXPECT_EQ(clone.GetTransform().Parent(), &spawner->GetTransform());
    EXPECT_TRUE(Near(clone.GetTransform().Position(), {1, 2, 3}));
    // A quaternion and its negative stand for the same rotation, so the sign of the dot product is
    // dropped.
    EXPECT_NEAR(glm::abs(glm::dot(clone.GetTransform().Rotation(), turn)), 1.0f, 1e-4f);
    ASSERT_EQ(enabledAt.size(), 1u);
    EXPECT_TRUE(Near(enabledAt[0], {1, 2, 3})) << "the cloning itself placed it";
    auto* instance = clone.GetComponent<ObjectPoolInstance>();
    ASSERT_NE(instance, nullptr);
    EXPECT_NE(instance->myStack, nullptr);
    EXPECT_FALSE(instance->InPool());
    EXPECT_EQ(ObjectPooling::FreeCount(*enemy), 0u);
}

TEST_F(ObjectPoolingTest, ACloneWithNoParentIsARootOfTheActiveScene) {
    SceneObject& clone = Take(*bullet, {0, 0, 5});
    EXPECT_EQ(clone.GetTransform().Parent(), nullptr);
    EXPECT_EQ(&clone.Scene(), &tw.Scene());
}

TEST_F(ObjectPoolingTest, TheCloneReturnedLastIsHandedOutFirstThenNewOnesAreMade) {
    SceneObject& a = Take(*enemy);
    SceneObject& b = Take(*enemy);
    // Deactivating is the return. With a returned first and b second, the stack gives out b, then
    // a.
    a.SetActive(false);
    b.SetActive(false);
    EXPECT_EQ(ObjectPooling::FreeCount(*enemy), 2u);
    EXPECT_EQ(&Take(*enemy), &b);
    EXPECT_EQ(&Take(*enemy), &a);
    SceneObject& made = Take(*enemy);
    EXPECT_NE(&made, &a);
    EXPECT_NE(&made, &b);
    // Two clones at the start and one when the stack ran empty; the two reuses built nothing.
    EXPECT_EQ(builds["Enemy"], 3);
}

TEST_F(ObjectPoolingTest, OneFreeCloneServesTheFirstOfTwoRequests) {
    SceneObject& free = Take(*enemy);
    free.SetActive(false);
    SceneObject& first = Take(*enemy);
    SceneObject& second = Take(*enemy);
    EXPECT_EQ(&first, &free);
    EXPECT_NE(&second, &free);
    EXPECT_TRUE(second.ActiveInHierarchy());
    EXPECT_EQ(builds["Enemy"], 2);
}

TEST_F(ObjectPoolingTest, TwoTemplatesKeepSeparateStacks) {
    SceneObject& shot = Take(*bullet);
    shot.SetActive(false);
    SceneObject& foe = Take(*enemy);
    EXPECT_NE(&foe, &shot);
    EXPECT_EQ(foe.SourceTemplate(), enemy);
    // The request for an enemy must leave the returned bullet on its own stack.
    EXPECT_EQ(ObjectPooling::FreeCount(*bullet), 1u);
    EXPECT_EQ(&Take(*bullet), &shot);
}

TEST_F(ObjectPoolingTest, ACloneIsOnItsStackOncePerDeactivation) {
    SceneObject& clone = Take(*enemy);
    clone.SetActive(false);
    // The clone is already off, so this changes nothing and must not push it a second time. A
    // double entry would hand one object to two users.
    clone.SetActive(false);
    EXPECT_EQ(ObjectPooling::FreeCount(*enemy), 1u);
    EXPECT_EQ(&Take(*enemy), &clone);
    clone.SetActive(false);
    EXPECT_EQ(ObjectPooling::FreeCount(*enemy), 1u);
    EXPECT_TRUE(clone.GetComponent<ObjectPoolInstance>()->InPool());
}

TEST_F(ObjectPoolingTest, AReusedCloneIsPlacedBeforeItWakesAndKeepsItsFirstParent) {
    SceneObject& other = tw.Create("OtherParent");
    SceneObject& clone = Take(*enemy, {1, 0, 1}, &spawner->GetTransform());
    clone.SetActive(false);
    // On reuse the position is applied but the parent argument is not: the clone stays under the
    // spawner. The position still counts in world space.
    SceneObject& again = Take(*enemy, {-4, 0, 7}, &other.GetTransform());
    EXPECT_EQ(&again, &clone);
    EXPECT_EQ(again.GetTransform().Parent(), &spawner->GetTransform());
    EXPECT_TRUE(Near(again.GetTransform().Position(), {-4, 0, 7}));
    ASSERT_EQ(enabledAt.size(), 2u);
    EXPECT_TRUE(Near(enabledAt[1], {-4, 0, 7})) << "its enable step saw the new place";
}

TEST_F(ObjectPoolingTest, ClonesDestroyedWithTheirParentAreNeverHandedOut) {
    SceneObject& holder = tw.Create("Holder");
    // These references turn false once their object is destroyed, which a plain reference could
    // not show.
    std::vector<Ref<SceneObject>> clones;
    for (int i = 0; i < 3; ++i)
        clones.emplace_back(Take(*enemy, {}, &holder.GetTransform()));
    for (auto& clone : clones)
        clone->SetActive(false);
    tw.Scene().Destroy(holder);
    // Lets the destruction finish before the references are read.
    tw.Step();
    for (auto& clone : clones)
        EXPECT_FALSE(clone);
    // The three clones were on the stack when they died, and dead entries do not count as free.
    EXPECT_EQ(ObjectPooling::FreeCount(*enemy), 0u);

    SceneObject& fresh = Take(*enemy);
    EXPECT_TRUE(fresh.ActiveInHierarchy());
    // Three destroyed clones and one built to replace them.
    EXPECT_EQ(builds["Enemy"], 4);
    fresh.SetActive(false);
    EXPECT_EQ(&Take(*enemy), &fresh) << "the dead entries were dropped, the live one is served";
}

TEST_F(ObjectPoolingTest, ThePoolOutlivesAWorldButNotItsClones) {
    SceneObject& returned = Take(*enemy);
    Take(*enemy);  // still in use when its world ends
    returned.SetActive(false);
    // Ends the world with one clone on the stack and one still in use; neither may turn up in the
    // next world.
    tw.EndWorld();
    EXPECT_TRUE(ObjectPooling::Exists());
    EXPECT_EQ(ObjectPooling::FreeCount(*enemy), 0u);

    Engine::World next;
    Engine::Scene& scene = next.CreateScene("Next");
    next.StartScene(scene);
    SceneObject& clone = Take(*enemy);
    EXPECT_EQ(&clone.Scene(), &scene);
    // Two clones in the first world and one in the next, so nothing was carried over.
    EXPECT_EQ(builds["Enemy"], 3);
}

TEST_F(ObjectPoolingTest, ACloneWokenByItsParentLeavesTheStack) {
    SceneObject& holder = tw.Create("Holder");
    SceneObject& clone = Take(*enemy, {}, &holder.GetTransform());
    // The clone's own flag stays on, but it is no longer active in the hierarchy, and that already
    // counts as returned.
    holder.SetActive(false);
    EXPECT_EQ(ObjectPooling::FreeCount(*enemy), 1u);
    // Waking the parent wakes the clone behind the pool's back. It has to leave the stack here, or
    // the next request would hand out an object in use.
    holder.SetActive(true);
    EXPECT_TRUE(clone.ActiveInHierarchy());
    EXPECT_EQ(ObjectPooling::FreeCount(*enemy), 0u);
    EXPECT_NE(&Take(*enemy), &clone) << "a clone in use is never handed out twice";
}

TEST_F(ObjectPoolingTest, AnInactiveTemplateGivesAnInactiveCloneThatJoinsWhenReturned) {
    const Engine::Template& hidden = AddTemplate("Hidden", false);
    SceneObject& clone = Take(hidden);
    EXPECT_FALSE(clone.ActiveSelf());
    // It started out inactive and was never switched off, so it has not been returned.
    EXPECT_EQ(ObjectPooling::FreeCount(hidden), 0u);
    // Switched on first, because only a change from active to inactive puts a clone on the stack.
    clone.SetActive(true);
    clone.SetActive(false);
    EXPECT_EQ(&Take(hidden), &clone);
    // A reused clone comes back active even though its template is inactive.
    EXPECT_TRUE(clone.ActiveSelf());
}

TEST_F(ObjectPoolingTest, ASteadyStreamOfClonesStopsMakingNewOnes) {
    constexpr int kInFlight = 12;
    std::vector<Ref<SceneObject>> inUse;
    std::size_t objectsAfterWarmUp = 0;
    for (int frame = 0; frame < 300; ++frame) {
        inUse.emplace_back(Take(*bullet, {static_cast<float>(frame), 0, 0}));
        // The request comes before the return, so 13 clones are out for a moment in each later
        // frame. That is why kInFlight + 1 are built and no more.
        if (inUse.size() > kInFlight) {
            inUse.front()->SetActive(false);
            inUse.erase(inUse.begin());
        }
        tw.Step();
        // The 13th and last clone is built in frame 12, so by frame 50 the object count has to
        // stay level.
        if (frame == 50)
            objectsAfterWarmUp = tw.Scene().ObjectCount();
    }
    EXPECT_EQ(builds["Bullet"], kInFlight + 1);
    EXPECT_EQ(tw.Scene().ObjectCount(), objectsAfterWarmUp);
}

TEST_F(ObjectPoolingTest, AProcessResetForgetsEveryStack) {
    SceneObject& clone = Take(*enemy);
    // Drops the pool while the world and its clone live on, so the clone is left with a stack the
    // new pool does not know.
    Engine::ProcessState::ResetAll();
    EXPECT_FALSE(ObjectPooling::Exists());
    EXPECT_EQ(ObjectPooling::FreeCount(*enemy), 0u);
    clone.SetActive(false);  // returns to a stack nobody holds any more
    EXPECT_NE(&Take(*enemy), &clone);
}

}  // namespace
}  // namespace Halvorn::ObjectPooling
