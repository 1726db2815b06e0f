/*
 * Checks how a camera maps world points to the screen and back, builds rays through pixels, and is
 * chosen as the main one. Screen points have x and y in pixels, counted from the bottom left, and
 * z as the distance along the view axis. The viewport is 540 by 960 until a test changes it, so
 * its centre is (270, 480). Conversions are checked mainly by inverting each other, and also
 * against frustum edges and matrices worked out by hand.
 */
#include "engine/camera/camera.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "support/expect_near.h"
#include "support/test_world.h"

namespace Engine {
namespace {

constexpr float kTolerance = 1e-3f;

using TestSupport::ExpectNear;

class CameraTest : public ::testing::Test {
protected:
    Camera& MakeCamera(const glm::vec3& position, const glm::quat& rotation,
                       const std::string& tag = "Untagged") {
        SceneObject& object = test.Create("camera");
        object.Tag(tag);
        object.GetTransform().Position(position);
        object.GetTransform().Rotation(rotation);
        return object.AddComponent<Camera>();
    }

    TestSupport::TestWorld test;
};

// A camera looking down at the grid from behind and above, as the game's does.
glm::quat TiltedDown() {
    // Turned about two axes, so the view axis lines up with no world axis and a mixed-up axis or
    // sign would show.
    return EulerDegrees(50.0f, 20.0f, 0.0f);
}

TEST_F(CameraTest, APointOnTheViewAxisIsTheViewportCentreAtItsDistance) {
    Camera& camera = MakeCamera({1.0f, 8.0f, -6.0f}, TiltedDown());
    const Transform& transform = camera.GetTransform();
    // On the view axis the distance from the camera and the depth in z are the same number, so z
    // can be compared with it directly.
    for (float distance : {0.5f, 3.0f, 40.0f}) {
        const glm::vec3 screen =
            camera.WorldToScreen(transform.Position() + transform.Forward() * distance);
        ExpectNear(screen, {270.0f, 480.0f, distance}, kTolerance);
    }
}

TEST_F(CameraTest, RightAndUpOfTheCameraAreRightAndUpOnTheScreen) {
    // Without rotation the camera looks along positive z, which puts points at z = 5 in front of
    // it.
    Camera& camera = MakeCamera({0.0f, 0.0f, 0.0f}, glm::quat(1, 0, 0, 0));
    const glm::vec3 right = camera.WorldToScreen({1.0f, 0.0f, 5.0f});
    const glm::vec3 up = camera.WorldToScreen({0.0f, 1.0f, 5.0f});
    EXPECT_GT(right.x, 270.0f);
    EXPECT_NEAR(right.y, 480.0f, kTolerance);
    EXPECT_GT(up.y, 480.0f);
    EXPECT_NEAR(up.x, 270.0f, kTolerance);
}

TEST_F(CameraTest, ScreenToWorldInvertsWorldToScreen) {
    Camera& camera = MakeCamera({2.0f, 9.0f, -7.0f}, TiltedDown());
    const glm::vec3 points[] = {
        {0.0f, 0.0f, 0.0f},  {1.5f, 0.0f, 1.5f},  {-3.0f, 0.25f, 2.0f},
        {4.0f, 2.0f, -1.0f}, {0.0f, 7.0f, -3.0f}, {-20.0f, -5.0f, 60.0f},
    };
    for (const glm::vec3& point : points) {
        const glm::vec3 screen = camera.WorldToScreen(point);
        // Makes sure the point lies in front of the camera before the round trip is judged.
        ASSERT_GT(screen.z, 0.0f);
        ExpectNear(camera.ScreenToWorld(screen), point, kTolerance);
    }
}

TEST_F(CameraTest, WorldToScreenInvertsScreenToWorldOverTheViewport) {
    Camera& camera = MakeCamera({0.0f, 5.0f, -5.0f}, TiltedDown());
    // Here z is the depth to unproject to; without it a pixel would stand for a whole line of
    // points.
    const glm::vec3 screens[] = {
        {0.0f, 0.0f, 1.0f}, {539.0f, 959.0f, 3.0f}, {100.0f, 700.0f, 12.5f}, {270.0f, 0.0f, 0.3f}};
    for (const glm::vec3& screen : screens)
        ExpectNear(camera.WorldToScreen(camera.ScreenToWorld(screen)), screen, kTolerance);
}

TEST_F(CameraTest, ARayThroughAPixelPassesThroughWhatProjectsThere) {
    Camera& camera = MakeCamera({3.0f, 6.0f, -4.0f}, TiltedDown());
    const glm::vec3 targets[] = {{0.0f, 0.0f, 0.0f}, {2.0f, 0.5f, 3.0f}, {-1.0f, 0.0f, 6.0f}};
    for (const glm::vec3& target : targets) {
        const glm::vec3 screen = camera.WorldToScreen(target);
        // The conversion to vec2 drops the depth, so the ray has to find the target from the pixel
        // alone.
        const Ray ray = camera.ScreenPointToRay(glm::vec2(screen));
        EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
        // The ray starts on the near plane, not at the camera's position.
        EXPECT_NEAR(camera.WorldToScreen(ray.origin).z, camera.NearClipPlane(), kTolerance);
        // As the direction has length one, the dot product is the distance along the ray to the
        // point nearest the target. If the ray passes through the target, that point is the
        // target.
        const float along = glm::dot(target - ray.origin, ray.direction);
        EXPECT_GT(along, 0.0f);
        ExpectNear(ray.GetPoint(along), target, kTolerance);
    }
}

TEST_F(CameraTest, AspectAndFieldOfViewPutTheFrustumEdgesOnTheViewportEdges) {
    struct Case {
        glm::ivec2 viewport;
        float fov;
    };
    const Case cases[] = {
        {{540, 960}, 60.0f}, {{1000, 500}, 60.0f}, {{800, 800}, 90.0f}, {{320, 960}, 30.0f}};
    Camera& camera = MakeCamera({0.0f, 0.0f, 0.0f}, glm::quat(1, 0, 0, 0));
    for (const Case& c : cases) {
        camera.ViewportSize(c.viewport);
        camera.FieldOfView(c.fov);
        const float depth = 10.0f;
        // The field of view is the full vertical angle, so half of it spans half the height. At 90
        // degrees and depth 10 that is 10 * tan(45) = 10, and the width follows from the aspect.
        const float halfHeight = depth * std::tan(glm::radians(c.fov) / 2.0f);
        // Evaluated from left to right in float; dividing the two integers first would cut 540 /
        // 960 down to 0.
        const float halfWidth = halfHeight * c.viewport.x / c.viewport.y;
        const glm::vec3 topRight = camera.WorldToScreen({halfWidth, halfHeight, depth});
        ExpectNear(topRight,
                   {static_cast<float>(c.viewport.x), static_cast<float>(c.viewport.y), depth},
                   kTolerance);
        // The opposite corner is pixel (0, 0), which fixes the origin and the direction of both
        // axes.
        ExpectNear(camera.WorldToScreen({-halfWidth, -halfHeight, depth}), {0.0f, 0.0f, depth},
                   kTolerance);
    }
}

TEST_F(CameraTest, ProjectionAndViewMatricesAgreeWithWorldToScreen) {
    Camera& camera = MakeCamera({1.0f, 4.0f, -8.0f}, TiltedDown());
    camera.ViewportSize({800, 600});
    const glm::mat4 clipFromWorld = camera.ProjectionMatrix() * camera.ViewMatrix();
    for (const glm::vec3& point : {glm::vec3(0.0f), glm::vec3(2.0f, 1.0f, 3.0f)}) {
        const glm::vec4 clip = clipFromWorld * glm::vec4(point, 1.0f);
        // Dividing by w gives coordinates from -1 to 1 across the viewport; the next line maps
        // them to pixels, so 0 becomes 0.5 * 800 = 400 in x.
        const glm::vec2 ndc = glm::vec2(clip) / clip.w;
        const glm::vec2 pixel = (ndc + 1.0f) * 0.5f * glm::vec2(800.0f, 600.0f);
        const glm::vec3 screen = camera.WorldToScreen(point);
        EXPECT_NEAR(pixel.x, screen.x, 0.01f);
        EXPECT_NEAR(pixel.y, screen.y, 0.01f);
        // With this projection w holds the depth along the view axis, the same value that
        // WorldToScreen returns in z.
        EXPECT_NEAR(clip.w, screen.z, kTolerance);
    }
}

TEST_F(CameraTest, BadSettingsAreRefused) {
    Camera& camera = MakeCamera({}, glm::quat(1, 0, 0, 0));
    // Both ends of the range are excluded: 0 and 180 degrees give no usable projection.
    EXPECT_THROW(camera.FieldOfView(0.0f), std::invalid_argument);
    EXPECT_THROW(camera.FieldOfView(180.0f), std::invalid_argument);
    EXPECT_THROW(camera.NearClipPlane(0.0f), std::invalid_argument);
    // The near plane has to lie strictly before the far one, so equal distances are refused from
    // either side.
    EXPECT_THROW(camera.NearClipPlane(camera.FarClipPlane()), std::invalid_argument);
    EXPECT_THROW(camera.FarClipPlane(camera.NearClipPlane()), std::invalid_argument);
    EXPECT_THROW(camera.ViewportSize({0, 10}), std::invalid_argument);
    // The refused size left the old one in place.
    EXPECT_EQ(camera.ViewportSize(), glm::ivec2(540, 960));
}

TEST_F(CameraTest, MainIsTheTaggedCameraElseTheFirstEnabledOne) {
    EXPECT_FALSE(Camera::Main());
    Camera& first = MakeCamera({}, glm::quat(1, 0, 0, 0));
    // Made second, so being chosen below is due to its tag and not to its order.
    Camera& tagged = MakeCamera({}, glm::quat(1, 0, 0, 0), "MainCamera");
    EXPECT_EQ(Camera::Main(), Ref<Camera>(tagged));

    tagged.SetEnabled(false);
    EXPECT_EQ(Camera::Main(), Ref<Camera>(first));
    tagged.SetEnabled(true);
    // An inactive object takes its camera out of the choice although the camera itself is still
    // enabled.
    first.Object().SetActive(false);
    EXPECT_EQ(Camera::Main(), Ref<Camera>(tagged));

    // Destroy takes effect at the end of the step. The other camera's object is still inactive, so
    // nothing is left to choose.
    test.Scene().Destroy(tagged.Object());
    test.Step();
    EXPECT_FALSE(Camera::Main());
}

}  // namespace
}  // namespace Engine
