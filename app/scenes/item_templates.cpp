/*
 * Registers the templates for the grid's food and drink items, whose models are put together from
 * scaled unit shapes. FoodParts and DrinkParts describe each level as a list of parts; LooksOf
 * turns those lists once into shared meshes, materials and rotations. The builder from ItemBuilder
 * then makes an object for every level under the item's root, adds the pips that tell the level,
 * and lists the objects in the SlotItem by level.
 */
#include "app/scenes/item_templates.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "app/scenes/scene_parts.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "game/grid/slot_item.h"

namespace App {
namespace {

using Engine::Mesh;
using MeshPtr = std::shared_ptr<const Mesh>;

// Makes a new material at each call, so callers keep the result in statics rather than asking for
// it per item.
std::shared_ptr<Engine::Material> Lit(const std::string& name, glm::vec4 colour) {
    auto material = std::make_shared<Engine::Material>(name, Engine::ShaderKind::Lit);
    material->SetColor("_Color", colour);
    return material;
}

// The shared unit shapes the models are put together from; each part scales one of them.
enum class Shape { SPHERE, CYLINDER, PRISM, CONE, TORUS, CAPSULE, BOX };

MeshPtr MeshOf(Shape shape) {
    // Indexed by the enum's value, so the order must be that of Shape. A new shape needs its mesh
    // at the same place and a larger array. The prism is a cylinder with three sides, and the
    // capsule is made with height 2.0 where the cylinder and cone have 1.0, so the same y scale
    // makes it longer.
    static const std::array<MeshPtr, 7> meshes = {
        Mesh::Sphere(0.5f, 18),     Mesh::Cylinder(0.5f, 1.0f, 20),   Mesh::Cylinder(0.5f, 1.0f, 3),
        Mesh::Cone(0.5f, 1.0f, 20), Mesh::Torus(0.4f, 0.15f, 20, 10), Mesh::Capsule(0.5f, 2.0f, 12),
        Mesh::Box(glm::vec3(1.0f))};
    return meshes.at(static_cast<std::size_t>(shape));
}

// Position and scale are in the item's own space. The scale acts before the turn, so y is a
// shape's length even when it is laid on its side: a capsule turned by {0, 90} lies along x, and
// its y scale still sets how long it is.
struct Part {
    Shape shape;
    glm::vec4 colour;
    glm::vec3 position;
    glm::vec3 scale;
    /// Degrees about x, then about z.
    glm::vec2 turn{0.0f};
};

// Colours used by more than one part; the rest are written where they are needed.
constexpr glm::vec4 kBun{0.90f, 0.62f, 0.30f, 1};
constexpr glm::vec4 kCream{0.98f, 0.93f, 0.80f, 1};
constexpr glm::vec4 kRed{0.88f, 0.16f, 0.16f, 1};
constexpr glm::vec4 kWhite{0.96f, 0.96f, 0.97f, 1};
constexpr glm::vec4 kGreen{0.40f, 0.78f, 0.30f, 1};
constexpr glm::vec4 kGold{1.0f, 0.78f, 0.18f, 1};
constexpr glm::vec4 kPink{0.98f, 0.55f, 0.72f, 1};
constexpr glm::vec4 kBrown{0.45f, 0.26f, 0.14f, 1};

// Every model stands on its tile (local y -0.25) and faces the camera along -z. Food climbs from
// an egg to a roast on a plate; drinks from a glass of water to a golden cup.
std::vector<Part> FoodParts(int level) {
    // Any level without a case of its own gets the roast, so a level added beyond these shows a
    // model that is already in use until it has a case.
    switch (level) {
        case 0:  // an egg
            // A part stands on the tile when its centre less half its height comes to about -0.25.
            // Here that is -0.02 - 0.24 = -0.26, which sinks the egg by 0.01.
            return {{Shape::SPHERE, kCream, {0, -0.02f, 0}, {0.36f, 0.48f, 0.36f}}};
        case 1:  // toast with butter
            // The layers overlap a little instead of touching, so that no two faces share a plane:
            // the bread's top is at -0.13, and the spread reaches from -0.135 to -0.125.
            return {
                {Shape::BOX, {0.80f, 0.52f, 0.24f, 1}, {0, -0.19f, 0}, {0.46f, 0.12f, 0.44f}},
                {Shape::BOX, {0.98f, 0.84f, 0.52f, 1}, {0, -0.13f, 0}, {0.38f, 0.01f, 0.36f}},
                {Shape::BOX, {1.0f, 0.95f, 0.45f, 1}, {0.04f, -0.1f, 0}, {0.13f, 0.06f, 0.13f}}};
        case 2:  // a doughnut with pink icing
            // The icing is a flatter ring set 0.04 higher. With a tube radius of 0.15 the dough's
            // top is at -0.18 + 0.075 = -0.105 and the icing's at -0.14 + 0.045 = -0.095, so the
            // pink shows only on top.
            return {{Shape::TORUS, {0.86f, 0.58f, 0.32f, 1}, {0, -0.18f, 0}, {0.46f, 0.5f, 0.46f}},
                    {Shape::TORUS, kPink, {0, -0.14f, 0}, {0.45f, 0.3f, 0.45f}}};
        case 3:  // a salad bowl
            return {
                {Shape::CYLINDER, {0.82f, 0.88f, 0.96f, 1}, {0, -0.18f, 0}, {0.58f, 0.14f, 0.58f}},
                {Shape::SPHERE, kGreen, {-0.1f, -0.05f, 0.04f}, {0.26f, 0.2f, 0.26f}},
                {Shape::SPHERE,
                 {0.3f, 0.66f, 0.22f, 1},
                 {0.1f, -0.04f, 0.06f},
                 {0.26f, 0.22f, 0.26f}},
                {Shape::SPHERE, kGreen, {0.0f, -0.02f, -0.1f}, {0.28f, 0.22f, 0.26f}},
                {Shape::SPHERE, kRed, {0.08f, 0.03f, -0.06f}, {0.1f, 0.1f, 0.1f}}};
        case 4:  // a burger
            // The upper bun is a whole sphere. Its lower half is mostly hidden in the wider patty
            // and lettuce, which leaves a dome.
            return {
                {Shape::CYLINDER, kBun, {0, -0.21f, 0}, {0.5f, 0.09f, 0.5f}},
                {Shape::CYLINDER, kBrown, {0, -0.13f, 0}, {0.54f, 0.08f, 0.54f}},
                {Shape::BOX, {1.0f, 0.8f, 0.2f, 1}, {0, -0.085f, 0}, {0.46f, 0.02f, 0.46f}, {0, 0}},
                {Shape::CYLINDER, kGreen, {0, -0.06f, 0}, {0.56f, 0.03f, 0.56f}},
                {Shape::SPHERE, kBun, {0, -0.02f, 0}, {0.52f, 0.26f, 0.52f}}};
        case 5:  // a slice of pizza
            // The triangle's radius is 0.5 × 0.7 = 0.35, which puts a flat side 0.175 from its
            // centre at z 0.02. The crust lies along that side at z 0.19, turned to run along x.
            return {
                {Shape::PRISM, {0.98f, 0.80f, 0.36f, 1}, {0, -0.21f, 0.02f}, {0.7f, 0.07f, 0.7f}},
                {Shape::CAPSULE,
                 {0.82f, 0.55f, 0.25f, 1},
                 {0, -0.17f, 0.19f},
                 {0.06f, 0.17f, 0.06f},
                 {0, 90}},
                {Shape::CYLINDER, kRed, {0.0f, -0.17f, -0.06f}, {0.1f, 0.02f, 0.1f}},
                {Shape::CYLINDER, kRed, {-0.07f, -0.17f, 0.07f}, {0.1f, 0.02f, 0.1f}},
                {Shape::CYLINDER, kRed, {0.08f, -0.17f, 0.08f}, {0.1f, 0.02f, 0.1f}}};
        case 6:  // a hot dog
            // All four capsules are turned 90 degrees about z to lie along x. The sausage's top is
            // at -0.11 + 0.05 = -0.06, the height of the mustard's centre, so half of the mustard
            // shows.
            return {{Shape::CAPSULE, kBun, {0, -0.18f, -0.06f}, {0.14f, 0.3f, 0.14f}, {0, 90}},
                    {Shape::CAPSULE, kBun, {0, -0.18f, 0.06f}, {0.14f, 0.3f, 0.14f}, {0, 90}},
                    {Shape::CAPSULE,
                     {0.78f, 0.28f, 0.18f, 1},
                     {0, -0.11f, 0},
                     {0.1f, 0.34f, 0.1f},
                     {0, 90}},
                    {Shape::CAPSULE,
                     {1.0f, 0.85f, 0.1f, 1},
                     {0, -0.06f, 0},
                     {0.03f, 0.26f, 0.03f},
                     {0, 90}}};
        case 7:  // an ice cream cone
            // Turned 180 degrees about x to stand on its point, which is at -0.06 - 0.19 = -0.25.
            // The first scoop is wider than the cone and covers its open end.
            return {{Shape::CONE,
                     {0.86f, 0.6f, 0.3f, 1},
                     {0, -0.06f, 0},
                     {0.26f, 0.38f, 0.26f},
                     {180, 0}},
                    {Shape::SPHERE, kPink, {0, 0.15f, 0}, {0.3f, 0.28f, 0.3f}},
                    {Shape::SPHERE, kCream, {0, 0.3f, 0}, {0.24f, 0.22f, 0.24f}},
                    {Shape::SPHERE, kRed, {0, 0.43f, 0}, {0.08f, 0.08f, 0.08f}}};
        case 8:  // a layer cake with a cherry
            // Each pink layer is 0.02 wider than the cream under it, so the icing hangs over the
            // edge.
            return {{Shape::CYLINDER, kCream, {0, -0.16f, 0.03f}, {0.56f, 0.18f, 0.56f}},
                    {Shape::CYLINDER, kPink, {0, -0.06f, 0.03f}, {0.58f, 0.05f, 0.58f}},
                    {Shape::CYLINDER, kCream, {0, 0.03f, 0.03f}, {0.4f, 0.14f, 0.4f}},
                    {Shape::CYLINDER, kPink, {0, 0.11f, 0.03f}, {0.42f, 0.04f, 0.42f}},
                    {Shape::SPHERE, kRed, {0, 0.17f, 0.03f}, {0.1f, 0.1f, 0.1f}}};
        default:  // a roast on a plate
            // The two legs mirror each other: x and the turn about z change sign, while the turn
            // about x stays.
            return {
                {Shape::CYLINDER, kWhite, {0, -0.24f, 0.04f}, {0.62f, 0.03f, 0.62f}},
                {Shape::SPHERE, {0.78f, 0.44f, 0.16f, 1}, {0, -0.1f, 0.02f}, {0.5f, 0.3f, 0.4f}},
                {Shape::CAPSULE,
                 {0.7f, 0.38f, 0.14f, 1},
                 {-0.2f, -0.1f, -0.12f},
                 {0.09f, 0.09f, 0.09f},
                 {60, 30}},
                {Shape::CAPSULE,
                 {0.7f, 0.38f, 0.14f, 1},
                 {0.2f, -0.1f, -0.12f},
                 {0.09f, 0.09f, 0.09f},
                 {60, -30}},
                {Shape::SPHERE, kGreen, {0.22f, -0.2f, 0.18f}, {0.12f, 0.08f, 0.12f}}};
    }
}

std::vector<Part> DrinkParts(int level) {
    switch (level) {
        case 0:  // a glass of water
            // The colours are opaque, so the water is a thin disc at the glass's top face (-0.05 +
            // 0.2 = 0.15). Set any lower, it would vanish inside the cylinder.
            return {
                {Shape::CYLINDER, {0.78f, 0.92f, 1.0f, 1}, {0, -0.05f, 0}, {0.28f, 0.4f, 0.28f}},
                {Shape::CYLINDER, {0.35f, 0.65f, 0.95f, 1}, {0, 0.15f, 0}, {0.24f, 0.01f, 0.24f}}};
        case 1:  // orange juice with a straw
            // A negative turn about z leans the straw towards +x. Its lower end comes to about
            // 0.12, below the juice's top at 0.17, so it seems to stand in the drink.
            return {{Shape::CYLINDER, {1.0f, 0.6f, 0.15f, 1}, {0, -0.04f, 0}, {0.3f, 0.42f, 0.3f}},
                    {Shape::CYLINDER, kWhite, {0, 0.16f, 0}, {0.32f, 0.03f, 0.32f}},
                    {Shape::CYLINDER, kRed, {0.05f, 0.26f, 0}, {0.04f, 0.3f, 0.04f}, {0, -18}}};
        case 2:  // a can of soda
            // The white band is 0.31 wide round a can of 0.30; at equal widths the two surfaces
            // would coincide and flicker.
            return {
                {Shape::CYLINDER, {0.85f, 0.1f, 0.14f, 1}, {0, -0.01f, 0}, {0.3f, 0.48f, 0.3f}},
                {Shape::CYLINDER, kWhite, {0, -0.01f, 0}, {0.31f, 0.1f, 0.31f}},
                {Shape::CYLINDER, {0.75f, 0.76f, 0.8f, 1}, {0, 0.245f, 0}, {0.25f, 0.03f, 0.25f}}};
        case 3:  // a milkshake
            return {{Shape::CONE, kPink, {0, -0.04f, 0}, {0.4f, 0.42f, 0.4f}, {180, 0}},
                    {Shape::SPHERE, kWhite, {0, 0.2f, 0}, {0.36f, 0.2f, 0.36f}},
                    {Shape::SPHERE, kRed, {0, 0.31f, 0}, {0.08f, 0.08f, 0.08f}},
                    {Shape::CYLINDER,
                     {0.3f, 0.6f, 0.95f, 1},
                     {0.08f, 0.32f, 0},
                     {0.04f, 0.3f, 0.04f},
                     {0, -20}}};
        case 4:  // a mug of cocoa
            // The handle is a ring turned upright. Its centre at x 0.2 is just outside the mug's
            // radius of 0.18, so nearly half of it is buried and the rest forms the loop.
            return {
                {Shape::CYLINDER, {0.25f, 0.5f, 0.85f, 1}, {0, -0.08f, 0}, {0.36f, 0.34f, 0.36f}},
                {Shape::CYLINDER, kBrown, {0, 0.09f, 0}, {0.32f, 0.01f, 0.32f}},
                {Shape::TORUS,
                 {0.25f, 0.5f, 0.85f, 1},
                 {0.2f, -0.08f, 0},
                 {0.24f, 0.24f, 0.3f},
                 {90, 0}}};
        case 5:  // a bottle of lemonade
            return {
                {Shape::CYLINDER, {0.25f, 0.65f, 0.35f, 1}, {0, -0.07f, 0}, {0.26f, 0.36f, 0.26f}},
                {Shape::CYLINDER, kWhite, {0, -0.08f, 0}, {0.27f, 0.12f, 0.27f}},
                {Shape::SPHERE, {0.25f, 0.65f, 0.35f, 1}, {0, 0.11f, 0}, {0.26f, 0.16f, 0.26f}},
                {Shape::CYLINDER, {0.25f, 0.65f, 0.35f, 1}, {0, 0.22f, 0}, {0.1f, 0.16f, 0.1f}},
                {Shape::CYLINDER, kRed, {0, 0.31f, 0}, {0.12f, 0.04f, 0.12f}}};
        case 6:  // a cocktail with a slice of lemon
            return {
                {Shape::CYLINDER, {0.8f, 0.92f, 0.98f, 1}, {0, -0.24f, 0}, {0.3f, 0.02f, 0.3f}},
                {Shape::CYLINDER, {0.8f, 0.92f, 0.98f, 1}, {0, -0.13f, 0}, {0.04f, 0.22f, 0.04f}},
                {Shape::CONE,
                 {0.2f, 0.8f, 0.75f, 1},
                 {0, 0.08f, 0},
                 {0.46f, 0.22f, 0.46f},
                 {180, 0}},
                {Shape::TORUS,
                 {1.0f, 0.9f, 0.2f, 1},
                 {0.2f, 0.2f, 0},
                 {0.16f, 0.16f, 0.2f},
                 {90, 0}},
                {Shape::CONE, kPink, {-0.08f, 0.3f, 0}, {0.24f, 0.08f, 0.24f}}};
        case 7:  // bubble tea
            return {
                {Shape::CYLINDER, {0.86f, 0.72f, 0.52f, 1}, {0, -0.01f, 0}, {0.32f, 0.48f, 0.32f}},
                {Shape::CYLINDER, {0.55f, 0.35f, 0.8f, 1}, {0, 0.0f, 0}, {0.33f, 0.08f, 0.33f}},
                {Shape::SPHERE, kWhite, {0, 0.23f, 0}, {0.32f, 0.12f, 0.32f}},
                {Shape::CYLINDER, kPink, {0, 0.36f, 0}, {0.07f, 0.3f, 0.07f}}};
        case 8:  // a teapot
            // The spout leans to +x and the handle stands at -x, both set partly inside the body
            // so that no gap shows.
            return {{Shape::SPHERE, {0.3f, 0.72f, 0.68f, 1}, {0, -0.08f, 0}, {0.46f, 0.34f, 0.46f}},
                    {Shape::SPHERE, {0.3f, 0.72f, 0.68f, 1}, {0, 0.1f, 0}, {0.2f, 0.08f, 0.2f}},
                    {Shape::SPHERE, kGold, {0, 0.16f, 0}, {0.07f, 0.07f, 0.07f}},
                    {Shape::CONE,
                     {0.3f, 0.72f, 0.68f, 1},
                     {0.26f, 0.0f, 0},
                     {0.1f, 0.26f, 0.1f},
                     {0, -50}},
                    {Shape::TORUS,
                     {0.3f, 0.72f, 0.68f, 1},
                     {-0.24f, -0.06f, 0},
                     {0.26f, 0.26f, 0.3f},
                     {90, 0}}};
        default:  // a golden cup
            // The cone's point reaches down to 0.1 - 0.17 = -0.07 and the stem up to -0.04, so
            // they overlap and the cup does not float.
            return {{Shape::BOX, {0.35f, 0.22f, 0.14f, 1}, {0, -0.22f, 0}, {0.34f, 0.06f, 0.34f}},
                    {Shape::CYLINDER, kGold, {0, -0.12f, 0}, {0.08f, 0.16f, 0.08f}},
                    {Shape::CONE, kGold, {0, 0.1f, 0}, {0.44f, 0.34f, 0.44f}, {180, 0}},
                    {Shape::TORUS, kGold, {-0.23f, 0.12f, 0}, {0.2f, 0.2f, 0.24f}, {90, 0}},
                    {Shape::TORUS, kGold, {0.23f, 0.12f, 0}, {0.2f, 0.2f, 0.24f}, {90, 0}}};
    }
}

// Meshes and materials are made once and shared by every clone.
struct PartLook {
    MeshPtr mesh;
    // Shared, so changing this material at run time would recolour the part on every item that
    // uses it.
    std::shared_ptr<Engine::Material> material;
    glm::vec3 position;
    glm::vec3 scale;
    glm::quat rotation;
};

using Looks = std::array<std::vector<PartLook>, kItemLevels>;

// The first call builds the looks of both kinds, whichever is asked for, and later calls only
// choose between them. The reference stays valid until the program ends.
const Looks& LooksOf(bool food) {
    static const auto make = [](bool isFood) {
        Looks looks;
        for (int level = 0; level < kItemLevels; ++level) {
            // Numbers the parts within a level to give each material its own name: the burger's
            // five are "Food 4.0" to "Food 4.4".
            int index = 0;
            for (const Part& part : isFood ? FoodParts(level) : DrinkParts(level)) {
                // The right-hand factor acts first, so a part turns about x and then about z, as
                // Part::turn promises. Swapping the factors would change parts that use both, such
                // as the roast's legs.
                const glm::quat turn =
                    glm::angleAxis(glm::radians(part.turn.y), glm::vec3(0, 0, 1)) *
                    glm::angleAxis(glm::radians(part.turn.x), glm::vec3(1, 0, 0));
                looks[static_cast<std::size_t>(level)].push_back(
                    {MeshOf(part.shape),
                     Lit((isFood ? "Food " : "Drink ") + std::to_string(level) + "." +
                             std::to_string(index++),
                         part.colour),
                     part.position, part.scale, turn});
            }
        }
        return looks;
    };
    static const Looks foodLooks = make(true);
    static const Looks drinkLooks = make(false);
    return food ? foodLooks : drinkLooks;
}

// level + 1 white pips, five to a row, on a dark plate along the item's front edge: the level
// at a glance, on any palette and any tile.
void AddPips(Engine::SceneObject& look, int level) {
    static const MeshPtr pip = Mesh::Sphere(0.035f, 10);
    static const MeshPtr plate = Mesh::Box(glm::vec3(1.0f));
    static const auto white = Lit("Pip", {1.0f, 1.0f, 1.0f, 1.0f});
    static const auto dark = Lit("Pip Plate", {0.1f, 0.1f, 0.16f, 1.0f});
    constexpr float kSpacing = 0.085f;
    constexpr int kPerRow = 5;
    // Level 0 has one pip, so that no item is without any. The division rounds up: level 6 gives 7
    // pips, (7 + 4) / 5 = 2 rows, and a plate 5 pips wide.
    const int count = level + 1;
    const int rows = (count + kPerRow - 1) / kPerRow;
    const int across = std::min(count, kPerRow);
    Engine::SceneObject& back = look.Scene().CreateObject("Pip Plate", &look.GetTransform());
    // The first row is at z -0.36 and each further one 0.08 nearer the camera, so the plate's
    // middle moves by half of that per extra row: two rows centre on -0.40.
    back.GetTransform().LocalPosition(
        {0.0f, -0.265f, -0.36f - 0.04f * static_cast<float>(rows - 1)});
    // The plate covers the widest row with a small margin. For 7 pips it is 0.085 × 5 + 0.03 =
    // 0.455 wide and 0.08 × 2 + 0.02 = 0.18 deep.
    back.GetTransform().LocalScale({kSpacing * static_cast<float>(across) + 0.03f, 0.02f,
                                    0.08f * static_cast<float>(rows) + 0.02f});
    back.AddComponent<Engine::MeshRenderer>(plate, dark);
    for (int i = 0; i < count; ++i) {
        const int row = i / kPerRow;
        // Each row is centred by its own count, so a short last row sits in the middle. With 7
        // pips the second row holds 2, at x -0.0425 and 0.0425.
        const int inRow = std::min(count - row * kPerRow, kPerRow);
        const float first = -0.5f * kSpacing * static_cast<float>(inRow - 1);
        Engine::SceneObject& dot = look.Scene().CreateObject("Pip", &look.GetTransform());
        // The plate's top is at -0.255, so a pip of radius 0.035 centred at -0.245 is partly sunk
        // into it and shows as a dome.
        dot.GetTransform().LocalPosition({first + kSpacing * static_cast<float>(i % kPerRow),
                                          -0.245f, -0.36f - 0.08f * static_cast<float>(row)});
        dot.AddComponent<Engine::MeshRenderer>(pip, white);
    }
}

// Returns a function that fills in an item's root. It captures the type by value, so it can be
// kept and run long after this call.
Engine::Template::Builder ItemBuilder(Game::FoodType type) {
    return [type](Engine::SceneObject& root) {
        const bool food = type == Game::FoodType::SOLID;
        const Looks& looks = LooksOf(food);
        auto& item = root.AddComponent<Game::SlotItem>();
        item.type = type;
        // Put on the root and not on a level's object, so that one shadow serves all the levels.
        AddBlobShadow(root, 0.34f, -0.262f);
        // Every level is built at once, so an item can change its level by showing another child,
        // without new objects.
        for (int level = 0; level < kItemLevels; ++level) {
            Engine::SceneObject& look =
                root.Scene().CreateObject("Level " + std::to_string(level), &root.GetTransform());
            for (const PartLook& part : looks[static_cast<std::size_t>(level)]) {
                Engine::SceneObject& body = root.Scene().CreateObject("Body", &look.GetTransform());
                // The scale is set on the part's own object and the level's object stays unscaled,
                // so AddPips can place its pips in the item's units.
                body.GetTransform().LocalPosition(part.position);
                body.GetTransform().LocalRotation(part.rotation);
                body.GetTransform().LocalScale(part.scale);
                body.AddComponent<Engine::MeshRenderer>(part.mesh, part.material);
            }
            // Made under the level's object, so the pips are shown and hidden together with its
            // model.
            AddPips(look, level);
            // Appended in rising order, so the index in levelList is the level; an added or
            // skipped entry would shift all the levels after it.
            item.levelList.emplace_back(look);
        }
    };
}

}  // namespace

void AddItemTemplates(Engine::TemplateRegistry& templates) {
    Engine::Pose pose;
    // Above a slot's origin the model's foot comes to 0.32 - 0.25 = 0.07, just over the tile's top
    // at 0.05.
    pose.position = {0.0f, 0.32f, 0.0f};
    // The scene's grid fetches its prefabs by these exact names, so both must be registered before
    // the scene is built.
    templates.Add("Food", ItemBuilder(Game::FoodType::SOLID), pose);
    templates.Add("Drink", ItemBuilder(Game::FoodType::DRINK), pose);
}

}  // namespace App
