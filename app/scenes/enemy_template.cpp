/*
 * Builds the one enemy template that serves all enemy presets. BuildEnemy makes the root's
 * components, a "Model" child with a skinned body, and two arm pivots; AddLooks then builds the
 * parts of all the looks in kLooks beneath them, and EnemyLook shows one look at a time. When the
 * AI's preset changes, OnAfterUpdate calls Wear, which switches part groups, swaps the body mesh
 * and moves the shoulders. Animation clips reach the model by object path, so the names "Model",
 * "ArmL" and "ArmR" must agree between the clips and the builders.
 */
#include "app/scenes/enemy_template.h"

#include "app/scenes/arena.h"

#include <array>
#include <cmath>
#include <memory>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "app/scenes/arena_feedback.h"
#include "app/scenes/scene_parts.h"
#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/render/blend_shape_generators.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "game/characters/characters.h"
#include "game/characters/state_animation.h"
#include "game/enemies/input_ai.h"
#include "game/levels/enemy_preset.h"

namespace App {
namespace {

using Engine::Mesh;
using Engine::TrackKey;
using Engine::TrackProperty;

// A bob of the whole model and a swing of the arms; `arms` 0 keeps them still.
std::shared_ptr<Engine::AnimationClip> Shamble(const std::string& name, float seconds, float bob,
                                               float arms) {
    // The clip drives the local position of "Model", so an offset set on that object by hand would
    // be overwritten while it plays. Lift the body or the parts below it instead.
    auto clip = SwingClip(name, seconds, {"Model", TrackProperty::LOCAL_POSITION, ""},
                          glm::vec3(0.0f), glm::vec3(0.0f, bob, 0.0f));
    for (const char* arm : {"Model/ArmL", "Model/ArmR"}) {
        // The last letter of the path picks the sign, so the arms swing against each other. For
        // "walkZombi" (0.9 s, 14 degrees) the left arm goes 14, -14, 14 at 0, 0.45 and 0.9 s while
        // the right goes -14, 14, -14; equal first and last keys let the clip loop without a jump.
        const float side = std::string(arm).back() == 'L' ? 1.0f : -1.0f;
        clip->AddTrack({arm, TrackProperty::LOCAL_ROTATION, ""})
            .Add(0.0f, Pitch(side * arms))
            .Add(seconds * 0.5f, Pitch(-side * arms))
            .Add(seconds, Pitch(side * arms));
    }
    return clip;
}

// Made on the first call and shared by all enemies, so a change to a state or clip reaches all of
// them. "run" and "runBack" use the same numbers but stay separate states.
std::shared_ptr<const Engine::AnimatorController> EnemyController() {
    static const auto controller = [] {
        auto made = std::make_shared<Engine::AnimatorController>("Enemy");
        made->AddState("idle", Shamble("idle", 1.6f, 0.05f, 3.0f));
        made->AddState("walkZombi", Shamble("walkZombi", 0.9f, 0.12f, 14.0f));
        made->AddState("run", Shamble("run", 0.5f, 0.18f, 25.0f));
        made->AddState("runBack", Shamble("runBack", 0.5f, 0.18f, 25.0f));
        return made;
    }();
    return controller;
}

// Low-poly building blocks, shared by every enemy and shaped by each part's scale.
struct Shapes {
    // All four shapes measure one unit along each axis, so the `size` given to a part is its real
    // extent: a ball with size 0.2 is 0.2 across, not 0.2 in radius.
    std::shared_ptr<const Mesh> box = Mesh::Box(glm::vec3(1.0f));
    std::shared_ptr<const Mesh> ball = Mesh::Sphere(0.5f, 8);
    std::shared_ptr<const Mesh> cone = Mesh::Cone(0.5f, 1.0f, 6);
    std::shared_ptr<const Mesh> drum = Mesh::Cylinder(0.5f, 1.0f, 8);
};

const Shapes& Blocks() {
    static const Shapes shapes;
    return shapes;
}

// Takes degrees. The Euler constructor of glm turns about x first, then y, then z, which matters
// for parts that combine angles, such as the runner's headband ends.
glm::quat Turn(float pitch, float yaw, float roll) {
    return glm::quat(glm::radians(glm::vec3(pitch, yaw, roll)));
}

// One look's parts go under `group`; an arm part hangs from a shoulder pivot instead.
struct Kit {
    // These are borrowed, not owned. AddLooks passes holders that belong to a single look: `armL`
    // and `armR` sit below the shared pivots, so parts added to them swing with the arms yet can
    // be hidden with their look.
    Engine::SceneObject& group;
    Engine::SceneObject& armL;
    Engine::SceneObject& armR;

    // All positions are local to `parent`. Parts share the name "Part", so they cannot be told
    // apart by name; looks are switched through the holders above them.
    Engine::SceneObject& Part(Engine::SceneObject& parent, const std::shared_ptr<const Mesh>& mesh,
                              const std::shared_ptr<Engine::Material>& material, glm::vec3 at,
                              glm::vec3 size, glm::quat turn = glm::quat(1, 0, 0, 0)) {
        Engine::SceneObject& part = AddMeshChild(parent, "Part", mesh, material, at, size);
        part.GetTransform().LocalRotation(turn);
        return part;
    }
    Engine::SceneObject& Part(const std::shared_ptr<const Mesh>& mesh,
                              const std::shared_ptr<Engine::Material>& material, glm::vec3 at,
                              glm::vec3 size, glm::quat turn = glm::quat(1, 0, 0, 0)) {
        return Part(group, mesh, material, at, size, turn);
    }
    // The same part on both sides: `at` is the left one, mirrored across the middle.
    void Pair(const std::shared_ptr<const Mesh>& mesh,
              const std::shared_ptr<Engine::Material>& material, glm::vec3 at, glm::vec3 size,
              glm::vec3 turn = glm::vec3(0.0f)) {
        Part(mesh, material, at, size, Turn(turn.x, turn.y, turn.z));
        // Mirroring across x = 0 keeps the pitch but reverses yaw and roll. The runner's left brow
        // at x 0.12 with roll -20 gets a partner at x -0.12 with roll 20.
        Part(mesh, material, {-at.x, at.y, at.z}, size, Turn(turn.x, -turn.y, -turn.z));
    }
    // An arm along the pivot's forward axis, with a hand or fist at its end.
    void Arms(const std::shared_ptr<Engine::Material>& material, glm::vec3 size,
              const std::shared_ptr<const Mesh>& hand, float handSize) {
        for (Engine::SceneObject* pivot : {&armL, &armR}) {
            // The box is centred on its own origin, so moving it by half its length makes it start
            // at the shoulder. With length 0.6 its centre is at 0.3, it spans 0 to 0.6, and the
            // hand sits at 0.6.
            Part(*pivot, Blocks().box, material, {0.0f, 0.0f, size.z * 0.5f}, size);
            Part(*pivot, hand, material, {0.0f, 0.0f, size.z}, glm::vec3(handSize));
        }
    }
};

struct Palette {
    // Colours fills these by position, and as they share one type a swapped pair would still
    // compile. Change the order here and there together.
    std::shared_ptr<Engine::Material> skin, dark, eye, pupil, mouth, tooth, extra;
};

// The dark tone is derived as 45% of the skin's red, green and blue with full alpha: the zombie's
// 0.45, 0.72, 0.35 gives about 0.20, 0.32, 0.16. The looks use `skin` itself for the arms only;
// the body has its own material, set in BuildEnemy.
Palette Colours(const std::string& look, glm::vec4 skin, glm::vec4 extra, glm::vec4 eye,
                glm::vec4 pupil) {
    return {LitColour(look + "Skin", skin),
            LitColour(look + "Dark", glm::vec4(glm::vec3(skin) * 0.45f, 1.0f)),
            UnlitColour(look + "Eye", eye),
            UnlitColour(look + "Pupil", pupil),
            UnlitColour(look + "Mouth", {0.18f, 0.02f, 0.04f, 1.0f}),
            LitColour(look + "Tooth", {0.98f, 0.96f, 0.86f, 1.0f}),
            LitColour(look + "Extra", extra)};
}

// Shambling green dead: lopsided eyes, a slack open mouth, a stitched brow and a torn cap.
void ZombieLook(Kit& kit) {
    const Shapes& b = Blocks();
    // Being static, the palette is made once and its materials are shared by all parts built from
    // it; changing one at run time would recolour the zombie look on all enemies. The other looks
    // work the same way.
    static const Palette c =
        Colours("Zombie", {0.45f, 0.72f, 0.35f, 1.0f}, {0.55f, 0.35f, 0.2f, 1.0f},
                {1.0f, 1.0f, 0.85f, 1.0f}, {0.1f, 0.0f, 0.0f, 1.0f});
    kit.Part(b.ball, c.eye, {0.15f, 1.32f, 0.31f}, glm::vec3(0.2f));
    kit.Part(b.ball, c.eye, {-0.13f, 1.29f, 0.32f}, glm::vec3(0.14f));
    // A pupil is centred on the front of its eye so that half of it shows. The left eye reaches z
    // 0.31 + 0.1 = 0.41, which is where its pupil's centre lies.
    kit.Part(b.ball, c.pupil, {0.16f, 1.3f, 0.41f}, glm::vec3(0.08f));
    kit.Part(b.ball, c.pupil, {-0.12f, 1.28f, 0.39f}, glm::vec3(0.06f));
    kit.Part(b.box, c.dark, {-0.13f, 1.42f, 0.35f}, {0.18f, 0.04f, 0.04f}, Turn(0, 0, -15));
    kit.Part(b.box, c.mouth, {0.0f, 1.08f, 0.36f}, {0.22f, 0.12f, 0.04f}, Turn(0, 0, 8));
    kit.Part(b.box, c.tooth, {0.05f, 1.13f, 0.38f}, {0.05f, 0.05f, 0.02f});
    kit.Part(b.drum, c.extra, {0.0f, 1.62f, -0.02f}, {0.55f, 0.14f, 0.55f}, Turn(-8, 0, 6));
    // The peak uses the same turn as the cap above it; tilt one without the other and they come
    // apart.
    kit.Part(b.box, c.extra, {0.0f, 1.56f, 0.28f}, {0.4f, 0.03f, 0.2f}, Turn(-8, 0, 6));
    kit.Arms(c.skin, {0.12f, 0.12f, 0.6f}, b.ball, 0.15f);
}

// Lean and quick: a headband with trailing ends, narrowed eyes and a toothy grin.
void RunnerLook(Kit& kit) {
    const Shapes& b = Blocks();
    static const Palette c =
        Colours("Runner", {0.35f, 0.55f, 0.85f, 1.0f}, {0.95f, 0.85f, 0.2f, 1.0f},
                {1.0f, 1.0f, 1.0f, 1.0f}, {0.05f, 0.05f, 0.2f, 1.0f});
    kit.Pair(b.ball, c.eye, {0.12f, 1.34f, 0.26f}, {0.14f, 0.09f, 0.1f});
    kit.Pair(b.ball, c.pupil, {0.12f, 1.34f, 0.31f}, glm::vec3(0.05f));
    kit.Pair(b.box, c.dark, {0.12f, 1.42f, 0.28f}, {0.15f, 0.03f, 0.04f}, {0, 0, -20});
    kit.Part(b.box, c.mouth, {0.0f, 1.14f, 0.28f}, {0.2f, 0.07f, 0.04f});
    // The teeth must stand in front of the mouth to be seen: the mouth's face ends at z 0.30 and
    // the teeth reach 0.31. Their top edge meets the mouth's at height 1.175.
    kit.Part(b.box, c.tooth, {0.0f, 1.16f, 0.3f}, {0.18f, 0.03f, 0.02f});
    // The band is 0.62 across against a body of radius 0.3, so it clears the surface by 0.01. A
    // wider body in kLooks would swallow it.
    kit.Part(b.drum, c.extra, {0.0f, 1.5f, 0.0f}, {0.62f, 0.08f, 0.62f});
    kit.Part(b.box, c.extra, {0.06f, 1.45f, -0.36f}, {0.05f, 0.06f, 0.28f}, Turn(30, 15, 0));
    kit.Part(b.box, c.extra, {-0.06f, 1.42f, -0.36f}, {0.05f, 0.06f, 0.24f}, Turn(40, -15, 0));
    kit.Part(b.cone, c.dark, {0.0f, 1.72f, -0.05f}, {0.15f, 0.2f, 0.15f}, Turn(-35, 0, 0));
    kit.Arms(c.skin, {0.09f, 0.09f, 0.62f}, b.box, 0.12f);
}

// A broad bruiser: heavy angry brows, an underbite with two fangs, a flat cap and thick arms.
void BruteLook(Kit& kit) {
    const Shapes& b = Blocks();
    static const Palette c = Colours("Brute", {0.6f, 0.45f, 0.3f, 1.0f}, {0.25f, 0.3f, 0.45f, 1.0f},
                                     {1.0f, 0.95f, 0.8f, 1.0f}, {0.1f, 0.02f, 0.0f, 1.0f});
    kit.Pair(b.ball, c.eye, {0.14f, 1.26f, 0.4f}, glm::vec3(0.12f));
    kit.Pair(b.ball, c.pupil, {0.14f, 1.26f, 0.46f}, glm::vec3(0.06f));
    // A positive roll raises the outer end of the left brow and lowers the inner one, by about
    // 0.04 here, and the mirrored right brow matches, so both slope down towards the nose.
    kit.Pair(b.box, c.dark, {0.14f, 1.36f, 0.44f}, {0.2f, 0.06f, 0.06f}, {0, 0, 22});
    kit.Part(b.box, c.mouth, {0.0f, 1.02f, 0.44f}, {0.3f, 0.1f, 0.05f});
    kit.Pair(b.cone, c.tooth, {0.1f, 1.06f, 0.46f}, {0.05f, 0.08f, 0.05f});
    kit.Part(b.ball, c.extra, {0.0f, 1.54f, 0.0f}, {0.82f, 0.3f, 0.82f});
    kit.Part(b.box, c.extra, {0.0f, 1.5f, 0.38f}, {0.5f, 0.04f, 0.28f});
    kit.Arms(c.skin, {0.18f, 0.18f, 0.55f}, b.ball, 0.26f);
}

// A slab of grey stone: tiny deep eyes under one heavy brow, spiked shoulders, huge fists.
void HulkLook(Kit& kit) {
    const Shapes& b = Blocks();
    static const Palette c =
        Colours("Hulk", {0.55f, 0.55f, 0.6f, 1.0f}, {0.35f, 0.35f, 0.38f, 1.0f},
                {1.0f, 0.6f, 0.2f, 1.0f}, {0.2f, 0.05f, 0.0f, 1.0f});
    kit.Pair(b.ball, c.eye, {0.1f, 1.3f, 0.44f}, glm::vec3(0.08f));
    kit.Part(b.box, c.dark, {0.0f, 1.38f, 0.44f}, {0.4f, 0.09f, 0.1f});
    kit.Part(b.box, c.mouth, {0.0f, 1.08f, 0.47f}, {0.26f, 0.05f, 0.04f}, Turn(0, 0, -5));
    // A negative roll on the left side tips a spike's top towards +x, away from the head; Pair
    // reverses it for the right side.
    kit.Pair(b.cone, c.extra, {0.42f, 1.28f, 0.0f}, {0.16f, 0.3f, 0.16f}, {0, 0, -40});
    kit.Pair(b.box, c.extra, {0.36f, 1.2f, 0.0f}, {0.22f, 0.12f, 0.3f}, {0, 0, -20});
    // Rolled by 45 degrees, the square plate becomes a diamond about 0.42 from corner to corner.
    kit.Part(b.box, c.dark, {0.0f, 0.7f, 0.46f}, {0.3f, 0.3f, 0.06f}, Turn(0, 0, 45));
    kit.Arms(c.skin, {0.2f, 0.2f, 0.6f}, b.box, 0.34f);
}

// Tall and hooded, with glowing slit eyes and long claws.
void StalkerLook(Kit& kit) {
    const Shapes& b = Blocks();
    static const Palette c =
        Colours("Stalker", {0.55f, 0.3f, 0.7f, 1.0f}, {0.2f, 0.12f, 0.28f, 1.0f},
                {0.8f, 1.0f, 0.3f, 1.0f}, {0.8f, 1.0f, 0.3f, 1.0f});
    kit.Pair(b.box, c.eye, {0.11f, 1.42f, 0.28f}, {0.13f, 0.04f, 0.04f}, {0, 0, -18});
    kit.Part(b.box, c.mouth, {0.0f, 1.22f, 0.3f}, {0.14f, 0.03f, 0.03f});
    kit.Part(b.cone, c.extra, {0.0f, 1.86f, -0.06f}, {0.66f, 0.55f, 0.66f}, Turn(-10, 0, 0));
    kit.Part(b.drum, c.extra, {0.0f, 1.6f, -0.04f}, {0.66f, 0.12f, 0.66f}, Turn(-10, 0, 0));
    kit.Part(b.cone, c.extra, {0.0f, 0.45f, 0.0f}, {0.7f, 0.6f, 0.7f});
    kit.Arms(c.skin, {0.08f, 0.08f, 0.7f}, b.cone, 0.14f);
    // Claws are added straight to the arm holders, so they follow the swing. Two go on each hand
    // at x -0.04 and 0.04, beyond the arm's length of 0.7, and the 90 degree pitch points them
    // forward along the arm.
    for (Engine::SceneObject* pivot : {&kit.armL, &kit.armR})
        for (float x : {-0.04f, 0.04f})
            kit.Part(*pivot, b.cone, c.tooth, {x, 0.0f, 0.8f}, {0.03f, 0.14f, 0.03f},
                     Turn(90, 0, 0));
}

// The ogre boss: curled horns, tusks from a wide mouth, a nose ring and a studded belt.
void OgreLook(Kit& kit) {
    const Shapes& b = Blocks();
    static const Palette c = Colours("Ogre", {0.55f, 0.7f, 0.2f, 1.0f}, {0.8f, 0.2f, 0.15f, 1.0f},
                                     {1.0f, 0.9f, 0.3f, 1.0f}, {0.3f, 0.0f, 0.0f, 1.0f});
    kit.Pair(b.ball, c.eye, {0.15f, 1.3f, 0.4f}, glm::vec3(0.15f));
    kit.Pair(b.ball, c.pupil, {0.15f, 1.3f, 0.47f}, glm::vec3(0.07f));
    kit.Pair(b.box, c.dark, {0.15f, 1.42f, 0.42f}, {0.2f, 0.07f, 0.07f}, {0, 0, 18});
    kit.Part(b.ball, c.dark, {0.0f, 1.2f, 0.5f}, {0.14f, 0.1f, 0.12f});
    kit.Part(b.box, c.mouth, {0.0f, 1.02f, 0.45f}, {0.36f, 0.12f, 0.05f});
    kit.Pair(b.cone, c.tooth, {0.14f, 1.07f, 0.48f}, {0.07f, 0.14f, 0.07f}, {0, 0, -10});
    // Each horn is two cones: a thick one leaning out by 45 degrees and a thinner one set higher
    // and further out at only 10 degrees, which gives the upward curl.
    kit.Pair(b.cone, c.tooth, {0.3f, 1.62f, 0.05f}, {0.12f, 0.34f, 0.12f}, {0, 0, -45});
    kit.Pair(b.cone, c.tooth, {0.44f, 1.84f, 0.05f}, {0.07f, 0.18f, 0.07f}, {0, 0, -10});
    kit.Part(b.drum, c.extra, {0.0f, 0.72f, 0.0f}, {1.04f, 0.14f, 1.04f});
    // Centred on the belt's outer radius of 0.52, so the front half of the buckle's depth stands
    // out.
    kit.Part(b.box, c.eye, {0.0f, 0.72f, 0.52f}, {0.14f, 0.12f, 0.04f});
    kit.Arms(c.skin, {0.2f, 0.2f, 0.6f}, b.ball, 0.3f);
}

// The titan boss: a golden spiked crown, a jewel, burning eyes, a beard and a cape.
void TitanLook(Kit& kit) {
    const Shapes& b = Blocks();
    static const Palette c = Colours("Titan", {0.8f, 0.25f, 0.2f, 1.0f}, {1.0f, 0.78f, 0.2f, 1.0f},
                                     {1.0f, 0.95f, 0.4f, 1.0f}, {1.0f, 0.5f, 0.0f, 1.0f});
    static const auto jewel = UnlitColour("TitanJewel", {0.2f, 0.9f, 1.0f, 1.0f});
    kit.Pair(b.box, c.eye, {0.14f, 1.32f, 0.41f}, {0.16f, 0.07f, 0.05f}, {0, 0, -12});
    kit.Pair(b.box, c.dark, {0.14f, 1.41f, 0.42f}, {0.2f, 0.05f, 0.06f}, {0, 0, 16});
    kit.Part(b.box, c.mouth, {0.0f, 1.1f, 0.44f}, {0.22f, 0.06f, 0.04f});
    kit.Part(b.cone, c.dark, {0.0f, 0.92f, 0.38f}, {0.36f, 0.36f, 0.2f}, Turn(180, 0, 0));
    kit.Part(b.drum, c.extra, {0.0f, 1.66f, 0.0f}, {0.7f, 0.16f, 0.7f});
    for (int i = 0; i < 5; ++i) {
        // Five spikes stand at -60, -30, 0, 30 and 60 degrees on a circle of radius 0.3, covering
        // just the front of the crown. The first lands at x -0.26, z 0.15 and the middle one at x
        // 0, z 0.3, above the jewel.
        const float angle = glm::radians(-60.0f + 30.0f * static_cast<float>(i));
        kit.Part(b.cone, c.extra, {0.3f * std::sin(angle), 1.84f, 0.3f * std::cos(angle)},
                 {0.12f, 0.22f, 0.12f});
    }
    kit.Part(b.ball, jewel, {0.0f, 1.68f, 0.36f}, glm::vec3(0.1f));
    // The pitch of 8 degrees swings the lower edge of the cape back, to about z -0.50, while its
    // top edge comes in to about -0.34.
    kit.Part(b.box, c.dark, {0.0f, 0.95f, -0.42f}, {0.7f, 1.1f, 0.05f}, Turn(8, 0, 0));
    kit.Pair(b.ball, c.extra, {0.38f, 1.3f, 0.0f}, {0.3f, 0.22f, 0.3f});
    kit.Arms(c.skin, {0.18f, 0.18f, 0.62f}, b.ball, 0.28f);
}

struct LookPlan {
    // Compared with the preset asset's name, so the spelling must match exactly; it also names the
    // look's holder objects.
    const char* preset;
    // The builders place faces, belts and bands at fixed coordinates chosen against this radius.
    // Changing it alone buries those parts or leaves them floating.
    float radius;
    float height;
    int segments;
    // Sideways distance of each arm pivot from the middle; Wear applies it to the left as +x and
    // to the right as -x.
    float shoulder;
    void (*build)(Kit&);
};

// The first plan also dresses an enemy whose preset names no look of its own.
constexpr std::array<LookPlan, 7> kLooks = {{
    {"EnemyZombie", 0.38f, 1.5f, 10, 0.36f, ZombieLook},
    {"EnemyRunner", 0.3f, 1.55f, 8, 0.3f, RunnerLook},
    {"EnemyBrute", 0.46f, 1.4f, 9, 0.46f, BruteLook},
    {"EnemyHulk", 0.48f, 1.5f, 6, 0.5f, HulkLook},
    {"EnemyStalker", 0.3f, 1.6f, 7, 0.3f, StalkerLook},
    {"EnemyOgre", 0.5f, 1.45f, 12, 0.52f, OgreLook},
    {"EnemyTitan", 0.44f, 1.55f, 14, 0.46f, TitanLook},
}};

// The swell shape is computed from the finished capsule's own vertices, so it has to be made after
// the mesh and anew for each body. It is shape 0 on all of them, so that index stays valid when
// Wear swaps the mesh.
std::shared_ptr<Mesh> SwellingBody(const LookPlan& plan) {
    std::shared_ptr<Mesh> mesh = Mesh::Capsule(plan.radius, plan.height, plan.segments);
    mesh->blendShapes = {Engine::MakeSwellShape(*mesh)};
    return mesh;
}

}  // namespace

// An unknown name leaves `chosen` at 0 and so dresses the enemy in the first look; `worn` then
// holds that look's name, not the one asked for. "EnemyOgre" picks index 5 and puts the arms at x
// 0.52 and -0.52. `looks` must not be empty, or `at` throws.
void EnemyLook::Wear(const std::string& presetName) {
    std::size_t chosen = 0;
    for (std::size_t i = 0; i < looks.size(); ++i) {
        if (looks[i].preset == presetName)
            chosen = i;
    }
    for (std::size_t i = 0; i < looks.size(); ++i) {
        for (const Engine::Ref<Engine::SceneObject>& part : looks[i].parts)
            part->SetActive(i == chosen);
    }
    const Look& look = looks.at(chosen);
    skin->Mesh(look.body);
    // Only the pivots' positions are set here. The clips drive their rotation, so changing looks
    // does not disturb a swing in progress.
    armL->LocalPosition({look.shoulder, 1.05f, 0.1f});
    armR->LocalPosition({-look.shoulder, 1.05f, 0.1f});
    worn = look.preset;
}

// Compares preset pointers, so the switching work is done just when the AI has been given another
// preset, as when a pooled enemy is reused. With no AI or no preset yet, the current look stays
// on.
void EnemyLook::OnAfterUpdate() {
    const Game::EnemyPreset* preset = ai ? ai->myPreset : nullptr;
    if (preset != nullptr && preset != wornPreset_) {
        wornPreset_ = preset;
        Wear(preset->name);
    }
}

namespace {

void AddLooks(Engine::SceneObject& root, Engine::SceneObject& model,
              Engine::SkinnedMeshRenderer& skin, Game::InputAI& ai) {
    Engine::Scene& scene = model.Scene();
    // The clips find the pivots as "Model/ArmL" and "Model/ArmR"; renaming either would leave that
    // arm without its swing.
    Engine::SceneObject& armL = scene.CreateObject("ArmL", &model.GetTransform());
    Engine::SceneObject& armR = scene.CreateObject("ArmR", &model.GetTransform());
    auto& wearer = root.AddComponent<EnemyLook>();
    wearer.ai = Engine::Ref<Game::InputAI>(ai);
    wearer.skin = Engine::Ref<Engine::SkinnedMeshRenderer>(skin);
    wearer.armL = Engine::Ref<Engine::Transform>(armL.GetTransform());
    wearer.armR = Engine::Ref<Engine::Transform>(armR.GetTransform());
    // One body mesh per plan, in the order of kLooks, made once and shared. The loop below relies
    // on that matching order.
    static const auto bodies = [] {
        std::array<std::shared_ptr<const Mesh>, kLooks.size()> made;
        for (std::size_t i = 0; i < kLooks.size(); ++i)
            made[i] = SwellingBody(kLooks[i]);
        return made;
    }();
    for (std::size_t i = 0; i < kLooks.size(); ++i) {
        const LookPlan& plan = kLooks[i];
        // Three holders per look, one below the model and one below each pivot. Hiding a look
        // through them leaves the pivots active for the others.
        Engine::SceneObject& group = scene.CreateObject(plan.preset, &model.GetTransform());
        Engine::SceneObject& handL = scene.CreateObject(plan.preset, &armL.GetTransform());
        Engine::SceneObject& handR = scene.CreateObject(plan.preset, &armR.GetTransform());
        Kit kit{group, handL, handR};
        plan.build(kit);
        EnemyLook::Look look;
        look.preset = plan.preset;
        look.body = bodies[i];
        look.shoulder = plan.shoulder;
        // All three holders must be listed, since Wear switches nothing else; one left out would
        // show with all the looks.
        for (Engine::SceneObject* part : {&group, &handL, &handR})
            look.parts.emplace_back(*part);
        wearer.looks.push_back(std::move(look));
    }
    // Up to here the parts of all seven looks are active at once. This hides all but the first and
    // gives the renderer its first mesh. It does not set `wornPreset_`, so the first preset the AI
    // receives still triggers a change.
    wearer.Wear(kLooks[0].preset);
}

// Stolen food held over the head while running off; hidden until then.
void AddFoodProps(Engine::SceneObject& root, Game::InputAI& ai) {
    static const std::array<std::shared_ptr<Engine::Material>, 3> colours = {
        LitColour("PropBun", {0.95f, 0.62f, 0.25f, 1.0f}),
        LitColour("PropCake", {0.95f, 0.45f, 0.65f, 1.0f}),
        LitColour("PropSoda", {0.3f, 0.7f, 0.95f, 1.0f})};
    static const std::array<std::shared_ptr<const Mesh>, 3> shapes = {
        Mesh::Sphere(0.25f, 16), Mesh::Cone(0.25f, 0.4f, 16), Mesh::Cylinder(0.15f, 0.4f, 16)};
    // The place in `foods` follows the arrays: 0 bun, 1 cake, 2 soda. The props hang from the
    // root, not from "Model", so they do not bob with the walk.
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        Engine::SceneObject& prop = AddMeshChild(root, "FoodProp" + std::to_string(i), shapes[i],
                                                 colours[i], {0.0f, 2.05f, 0.0f});
        prop.SetActive(false);
        ai.foods.emplace_back(prop);
    }
}

void BuildEnemy(Engine::SceneObject& root, Content& content) {
    AddCharacterBody(root);
    AddBlobShadow(root, 0.6f);
    Engine::SceneObject& model = root.Scene().CreateObject("Model", &root.GetTransform());
    Engine::SceneObject& bodyObject = model.Scene().CreateObject("Body", &model.GetTransform());
    bodyObject.GetTransform().LocalPosition({0.0f, 0.9f, 0.0f});
    // Starts without a mesh; the Wear call at the end of AddLooks supplies it. The material is
    // plain white and separate from the looks' palettes.
    auto& skin = bodyObject.AddComponent<Engine::SkinnedMeshRenderer>(
        nullptr, LitColour("EnemySkin", glm::vec4(1.0f)));
    root.AddComponent<Game::Characters>().isEnemy = true;
    auto& ai = root.AddComponent<Game::InputAI>();
    ai.detectDistance = kEnemyDetectDistance;
    ai.skinnedMeshRenderer = Engine::Ref<Engine::SkinnedMeshRenderer>(skin);
    AddLooks(root, model, skin, ai);
    root.AddComponent<HitFlash>().skin = Engine::Ref<Engine::SkinnedMeshRenderer>(skin);
    AddFoodProps(root, ai);
    auto& animator = root.AddComponent<Engine::Animator>(EnemyController());
    root.AddComponent<Game::StateAnimation>().animator = Engine::Ref(animator);
    // Holds `content` by reference, so the listener stays valid for as long as `content` lives,
    // whichever scene the enemy was cloned into.
    ai.onDestroy.AddPersistentListener([&content] {
        content.events.onKill.Invoke();
        PlayEffect(content, "SfxKill");
    });
}

}  // namespace

// LoadContent calls this before it resolves the presets against the registry, so the template is
// already there when they are pointed at it.
void AddEnemyTemplate(Content& content) {
    content.templates.Add("Enemy",
                          [&content](Engine::SceneObject& root) { BuildEnemy(root, content); });
}

}  // namespace App
