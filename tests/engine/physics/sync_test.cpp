/*
 * Checks that the simulation picks up changes that game code makes to transforms, layers, parents
 * and bodies. Each test lets the scene run first, so the colliders are already known to it, then
 * makes one kind of change and looks at the result through queries or positions. Some of them
 * query right after the change, without a step, because a query must see the new state too.
 */
#include <string>
#include <vector>

#include "physics_fixture.h"

namespace {

using namespace Engine;
using PhysicsTesting::PhysicsScene;

bool Hits(const glm::vec3& at, std::uint32_t mask = Physics::DefaultRaycastLayers) {
    // The ray covers 10 units above and below the point, so this asks whether anything on the mask
    // stands in that column, whatever its height.
    return Physics::RayCast(at + glm::vec3(0.0f, 10.0f, 0.0f), glm::vec3(0.0f, -1.0f, 0.0f), 20.0f,
                            mask)
        .has_value();
}

// The simulation keeps what game code changes between steps, however deep in the hierarchy.
TEST(Sync, MovingTheParentOfAStaticColliderMovesIt) {
    PhysicsScene scene;
    SceneObject& shelf = scene.Object("Shelf", glm::vec3(0.0f));
    SceneObject& book = scene.test.Create("Book", &shelf);
    book.GetTransform().LocalPosition(glm::vec3(1.0f, 0.0f, 0.0f));
    scene.Box(book, glm::vec3(0.5f));
    scene.Steps(3);
    ASSERT_TRUE(Hits(glm::vec3(1.0f, 0.0f, 0.0f)));
    // Only the parent moves; the book keeps its local position. No step runs before the two
    // queries.
    shelf.GetTransform().Position(glm::vec3(0.0f, 0.0f, 5.0f));
    EXPECT_FALSE(Hits(glm::vec3(1.0f, 0.0f, 0.0f)));
    EXPECT_TRUE(Hits(glm::vec3(1.0f, 0.0f, 5.0f)));
    shelf.GetTransform().Rotation(EulerDegrees(0.0f, 90.0f, 0.0f));  // +x turns to -z
    scene.Steps(2);
    // The book's offset (1, 0, 0) turns into (0, 0, -1), and the shelf at z = 5 puts it at z = 4.
    EXPECT_TRUE(Hits(glm::vec3(0.0f, 0.0f, 4.0f)));
}

TEST(Sync, ScalingTheParentOfAStaticColliderResizesIt) {
    PhysicsScene scene;
    SceneObject& stand = scene.Object("Stand", glm::vec3(0.0f));
    SceneObject& plate = scene.test.Create("Plate", &stand);
    scene.Box(plate, glm::vec3(1.0f));
    scene.Steps(2);
    EXPECT_FALSE(Hits(glm::vec3(1.5f, 0.0f, 0.0f)));
    // The plate's half width grows from 0.5 to 2, so x = 1.5 is now covered, again without a step
    // in between.
    stand.GetTransform().LocalScale(glm::vec3(4.0f, 1.0f, 1.0f));
    EXPECT_TRUE(Hits(glm::vec3(1.5f, 0.0f, 0.0f)));
}

TEST(Sync, LayerChangeOfAStillColliderTakesEffect) {
    PhysicsScene scene;
    SceneObject& post = scene.Object("Post", glm::vec3(0.0f));
    scene.Box(post, glm::vec3(1.0f));
    scene.Steps(2);
    ASSERT_TRUE(Hits(glm::vec3(0.0f), 1u << 0));
    post.Layer(6);
    scene.Steps(1);
    EXPECT_FALSE(Hits(glm::vec3(0.0f), 1u << 0));
    EXPECT_TRUE(Hits(glm::vec3(0.0f), 1u << 6));
}

TEST(Sync, RestingBodyMovedByGameCodeIsPlacedThere) {
    PhysicsScene scene;
    scene.Ground();
    SceneObject& crate = scene.Object("Crate", glm::vec3(0.0f, 0.5f, 0.0f));
    scene.Box(crate, glm::vec3(1.0f));
    crate.AddComponent<Body>().FreezeRotation(true);
    scene.StepFor(1.0f);
    // By now the crate lies still on the ground. The new place must replace the simulated one, and
    // the crate must start falling again instead of hanging there at rest.
    crate.GetTransform().Position(glm::vec3(4.0f, 3.0f, 0.0f));
    scene.Steps(1);
    EXPECT_NEAR(crate.GetTransform().Position().x, 4.0f, 1e-5f);
    EXPECT_LT(crate.GetTransform().Position().y, 3.0f);  // falling from there
    scene.StepFor(2.0f);
    EXPECT_NEAR(crate.GetTransform().Position().y, 0.5f, 0.02f);
    // The old spot shows the ground only.
    EXPECT_NEAR(Physics::RayCast(glm::vec3(0.0f, 10.0f, 0.0f), glm::vec3(0, -1, 0))->point.y, 0.0f,
                1e-3f);
}

TEST(Sync, BodyFollowsItsMovedParent) {
    PhysicsScene scene;
    SceneObject& holder = scene.Object("Holder", glm::vec3(0.0f));
    SceneObject& ball = scene.test.Create("Ball", &holder);
    scene.Sphere(ball, 0.5f);
    ball.AddComponent<Body>().useGravity = false;
    scene.Steps(2);
    // The ball has its own body, yet it must follow: its local position is unchanged, so its world
    // position is now x = 6.
    holder.GetTransform().Position(glm::vec3(6.0f, 0.0f, 0.0f));
    scene.Steps(2);
    EXPECT_NEAR(ball.GetTransform().Position().x, 6.0f, 1e-5f);
    EXPECT_TRUE(Hits(glm::vec3(6.0f, 0.0f, 0.0f)));
    EXPECT_FALSE(Hits(glm::vec3(0.0f)));
}

TEST(Sync, ColliderJoinsABodyAddedToItsParentLater) {
    PhysicsScene scene;
    SceneObject& cart = scene.Object("Cart", glm::vec3(0.0f, 5.0f, 0.0f));
    SceneObject& seat = scene.test.Create("Seat", &cart);
    scene.Box(seat, glm::vec3(1.0f));
    scene.StepFor(0.5f);
    // An exact comparison, because a collider without a body must not move at all.
    EXPECT_EQ(seat.GetTransform().Position().y, 5.0f);  // static so far
    // The body goes on the parent, while the collider sits on the child and was static until now.
    // It has to change over to the new body and fall with it.
    Body& body = cart.AddComponent<Body>();
    scene.StepFor(0.5f);
    EXPECT_LT(cart.GetTransform().Position().y, 4.0f);
    EXPECT_EQ(seat.GetComponent<Collider>()->AttachedBody(), &body);
    const auto hit = Physics::RayCast(glm::vec3(0.0f, 10.0f, 0.0f), glm::vec3(0, -1, 0));
    ASSERT_TRUE(hit.has_value());
    // The box is 1 high, so its top is half a unit above the seat. This shows that the simulated
    // shape is where the transform says.
    EXPECT_NEAR(hit->point.y, seat.GetTransform().Position().y + 0.5f, 1e-3f);
}

TEST(Sync, ColliderMovedUnderABodyMovesWithIt) {
    PhysicsScene scene;
    SceneObject& cart = scene.Object("Cart", glm::vec3(0.0f, 5.0f, 0.0f));
    scene.Sphere(cart, 0.5f);
    cart.AddComponent<Body>().FreezeRotation(true);
    SceneObject& crate = scene.Object("Crate", glm::vec3(3.0f, 5.0f, 0.0f));
    scene.Box(crate, glm::vec3(1.0f));
    scene.Steps(1);
    // The crate was a static collider; from here on it belongs to the cart's body.
    crate.GetTransform().SetParent(&cart.GetTransform());
    // Measured after the change of parent, so this is the gap that has to stay the same during the
    // fall.
    const float above = crate.GetTransform().Position().y - cart.GetTransform().Position().y;
    scene.StepFor(0.5f);
    EXPECT_LT(crate.GetTransform().Position().y, 4.0f);
    EXPECT_NEAR(crate.GetTransform().Position().y - cart.GetTransform().Position().y, above, 1e-4f);
}

TEST(Sync, DisabledBodyLeavesItsColliderStandingAndEnabledCarriesItAgain) {
    PhysicsScene scene;
    SceneObject& crate = scene.Object("Crate", glm::vec3(0.0f, 5.0f, 0.0f));
    scene.Box(crate, glm::vec3(1.0f));
    Body& body = crate.AddComponent<Body>();
    body.FreezeRotation(true);
    scene.StepFor(0.2f);
    // Without its body the collider becomes static and stays at the height reached so far, where
    // queries still find it.
    body.SetEnabled(false);
    const glm::vec3 held = crate.GetTransform().Position();
    scene.StepFor(0.5f);
    EXPECT_EQ(crate.GetTransform().Position(), held);
    EXPECT_EQ(crate.GetComponent<Collider>()->AttachedBody(), nullptr);
    EXPECT_EQ(Physics::SphereOverlaps(held, 0.1f).size(), 1u);
    body.SetEnabled(true);
    scene.StepFor(0.5f);
    EXPECT_LT(crate.GetTransform().Position().y, held.y - 0.5f);
    // The crate's top has to drop more than 0.1 below the held point before the small sphere there
    // is free, so this also shows that no static copy was left behind.
    EXPECT_TRUE(Physics::SphereOverlaps(held, 0.1f).empty());
}

}  // namespace
