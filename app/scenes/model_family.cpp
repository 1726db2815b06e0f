/*
 * Reads families of models from JSON and builds them as scene objects out of shared unit shapes.
 * LoadFields reads the family's colours first, then each model with its own colours, parts and
 * values; the readers pass along a `where` text that grows with each level, so that a refusal
 * names the exact field. BuildModel later walks a loaded model's parts and hangs a mesh child on
 * the right mount, twice for a mirrored part. Meshes are cached by shape and segment count across
 * all families, while parts refer to materials by index into their model's list.
 */
#include "app/scenes/model_family.h"

#include <array>
#include <cmath>
#include <utility>

#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "app/scenes/scene_parts.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "toolkit/palette_assets/palette_json.h"

namespace App {
namespace {

using Shape = ModelFamily::Shape;
using Mount = ModelFamily::Mount;
using Json = nlohmann::json;

// No part of a model lies or reaches farther than this from its middle, in model units.
constexpr float kMostReach = 50.0f;
// The refusal text in Segments spells this number out, so the two have to change together.
constexpr int kMostSegments = 64;

// Throws, so the readers can use it as their last step and go on after it as if the value were
// good. Named relies on this: it has no return after the call.
[[noreturn]] void Refuse(const std::string& where, const std::string& wanted) {
    throw Engine::AssetError(where + " must be " + wanted);
}

// Looks a word up in a table of allowed ones. A value that is not a string takes the same way out
// as an unknown word, and the refusal lists the choices in the map's alphabetical order: one of
// "armL" "armR" "arms" "model".
template <class T>
T Named(const Json& value, const std::map<std::string, T>& names, const std::string& where) {
    if (value.is_string()) {
        if (const auto found = names.find(value.get<std::string>()); found != names.end())
            return found->second;
    }
    std::string wanted = "one of";
    for (const auto& [name, unused] : names)
        wanted += " \"" + name + "\"";
    Refuse(where, wanted);
}

Shape ShapeOf(const Json& value, const std::string& where) {
    static const std::map<std::string, Shape> shapes = {
        {"sphere", Shape::SPHERE}, {"cylinder", Shape::CYLINDER}, {"prism", Shape::PRISM},
        {"cone", Shape::CONE},     {"torus", Shape::TORUS},       {"capsule", Shape::CAPSULE},
        {"box", Shape::BOX}};
    return Named(value, shapes, where);
}

// A part without "on" hangs from the model itself; "arms" puts it on both shoulders.
Mount MountOf(const Json& part, const std::string& where) {
    static const std::map<std::string, Mount> mounts = {{"model", Mount::MODEL},
                                                        {"armL", Mount::ARM_LEFT},
                                                        {"armR", Mount::ARM_RIGHT},
                                                        {"arms", Mount::ARMS}};
    return part.contains("on") ? Named(part.at("on"), mounts, where + " \"on\"") : Mount::MODEL;
}

// Reads an optional field of three numbers; a missing one keeps the caller's fallback, while a
// present but malformed one is refused. The limit is on the magnitude, so negative numbers pass:
// up to 360 degrees for a rotation, up to kMostReach for the other fields.
glm::vec3 Vector(const Json& part, const char* key, glm::vec3 fallback, const std::string& where) {
    if (!part.contains(key))
        return fallback;
    const Json& value = part.at(key);
    const std::string field = where + " \"" + key + "\"";
    if (!value.is_array() || value.size() != 3)
        Refuse(field, "three numbers");
    glm::vec3 made;
    for (glm::length_t i = 0; i < 3; ++i) {
        const Json& number = value[static_cast<std::size_t>(i)];
        // The type is tested first because get<float> on a string would throw the JSON library's
        // own error, without the field's name. The key is compared as a std::string since
        // comparing two char pointers would compare addresses.
        if (!number.is_number() || !std::isfinite(number.get<float>()) ||
            std::abs(number.get<float>()) > (key == std::string("rotation") ? 360.0f : kMostReach))
            Refuse(field, "three finite numbers in range");
        made[i] = number.get<float>();
    }
    return made;
}

// Round shapes' segments as the family's detail has them: smooth items and props near the
// camera, coarse enemies that come in crowds.
int DefaultSegments(Shape shape, bool fine) {
    switch (shape) {
        case Shape::SPHERE:
            return fine ? 18 : 8;
        case Shape::CYLINDER:
            return fine ? 20 : 8;
        case Shape::PRISM:
            // A prism is a cylinder of three sides, whatever the detail: more segments would make
            // it round.
            return 3;
        case Shape::CONE:
            return fine ? 20 : 6;
        case Shape::TORUS:
            return fine ? 20 : 8;
        case Shape::CAPSULE:
            return fine ? 12 : 8;
        case Shape::BOX:
            // A box has no round side, and MeshOf ignores the count for it.
            return 0;
    }
    return 0;
}

// The family's detail is settled here, while reading, so a loaded part holds 0 only if it is a
// box. A count in the file wins over the detail, so one part of a coarse family can still be
// smooth.
int Segments(const Json& part, Shape shape, bool fine, const std::string& where) {
    if (!part.contains("segments"))
        return DefaultSegments(shape, fine);
    const Json& value = part.at("segments");
    if (!value.is_number_integer() || value.get<int>() < 3 || value.get<int>() > kMostSegments)
        Refuse(where + " \"segments\"", "a whole number from 3 to 64");
    return value.get<int>();
}

// The meshes of the unit shapes, made once for every model that uses them.
std::shared_ptr<const Engine::Mesh> MeshOf(Shape shape, int segments) {
    using Engine::Mesh;
    // The map holds its meshes until the program ends, so a mesh survives the models that used it.
    // There is no lock: calls must not overlap on several threads.
    static std::map<std::pair<Shape, int>, std::shared_ptr<const Mesh>> made;
    // Looking up a missing key inserts an empty pointer, and the switch below fills that same
    // entry through the reference.
    std::shared_ptr<const Mesh>& mesh = made[{shape, segments}];
    if (mesh)
        return mesh;
    switch (shape) {
        case Shape::SPHERE:
            // The shapes are made around a radius of 0.5, so that a part's size works as its
            // measure in model units.
            mesh = Mesh::Sphere(0.5f, segments);
            break;
        case Shape::CYLINDER:
        case Shape::PRISM:
            mesh = Mesh::Cylinder(0.5f, 1.0f, segments);
            break;
        case Shape::CONE:
            mesh = Mesh::Cone(0.5f, 1.0f, segments);
            break;
        case Shape::TORUS:
            // The second count is half the first: 20 segments give 10, 8 give 4.
            mesh = Mesh::Torus(0.4f, 0.15f, segments, segments / 2);
            break;
        case Shape::CAPSULE:
            mesh = Mesh::Capsule(0.5f, 2.0f, segments);
            break;
        case Shape::BOX:
            mesh = Mesh::Box(glm::vec3(1.0f));
            break;
    }
    return mesh;
}

// A colour table: name to [r, g, b, a] (lit) or {"colour": [...], "unlit": true}.
using Colours = std::map<std::string, std::shared_ptr<Engine::Material>>;

// An object entry can ask for an unlit material; any other form is read as a plain colour and is
// lit. Leaving out "unlit" means lit.
std::shared_ptr<Engine::Material> MaterialOf(const Json& entry, const std::string& name,
                                             const std::string& where) {
    using Veltro::PaletteAssets::PaletteJson;
    if (!entry.is_object())
        return LitColour(name, PaletteJson::Color(entry, where, name));
    const glm::vec4 colour = PaletteJson::MemberColor(entry, "colour", where + " \"" + name + "\"");
    return entry.value("unlit", false) ? UnlitColour(name, colour) : LitColour(name, colour);
}

// A missing table gives an empty one. The prefix goes only into the material's name: "red" of a
// model "Crate" makes a material "Crate red", while parts still look it up as "red".
Colours ReadColours(const Json& fields, const std::string& prefix, const std::string& where) {
    Colours colours;
    if (!fields.contains("colours"))
        return colours;
    if (!fields.at("colours").is_object())
        Refuse(where + " \"colours\"", "an object of named colours");
    for (const auto& [name, entry] : fields.at("colours").items())
        colours[name] = MaterialOf(entry, prefix + name, where);
    return colours;
}

}  // namespace

namespace {

// The colours a model's parts can name: its own, then its family's.
struct ColourScope {
    // Both tables are held by reference, so they must outlive the scope. ReadModel keeps its own
    // table on the stack while it reads the parts.
    const Colours& own;
    const Colours& family;
    std::string prefix;
};

// Turns a part's colour into an index into the model's materials, adding the material on first
// use. A name is sought in the model's table before the family's, so a model can replace a family
// colour under the same name.
std::size_t ColourOf(const Json& value, const ColourScope& scope, ModelFamily::Model& model,
                     const std::string& where) {
    std::shared_ptr<Engine::Material> material;
    if (value.is_string()) {
        const std::string name = value.get<std::string>();
        const auto own = scope.own.find(name);
        const auto family = scope.family.find(name);
        if (own != scope.own.end())
            material = own->second;
        else if (family != scope.family.end())
            material = family->second;
        else
            Refuse(where + " \"colour\" \"" + name + "\"", "a colour of the model or family");
    } else {
        // A colour written directly in a part has no name, so it is numbered by the materials the
        // model has so far: the first part's would be "Crate 0".
        const std::string name = scope.prefix + std::to_string(model.materials.size());
        material = MaterialOf(value, name, where + " \"colour\"");
    }
    // Materials are compared by pointer, not by colour. Parts coloured red, white, red get the
    // indices 0, 1, 0, but two names with equal numbers stay two materials.
    for (std::size_t i = 0; i < model.materials.size(); ++i) {
        if (model.materials[i] == material)
            return i;
    }
    model.materials.push_back(std::move(material));
    return model.materials.size() - 1;
}

// Reads one part and, through ColourOf, may add to the model's materials. Only the shape and the
// colour are required; the other fields fall back to the defaults of Part.
ModelFamily::Part ReadPart(const Json& entry, const ColourScope& scope, ModelFamily::Model& model,
                           bool fine, const std::string& where) {
    if (!entry.is_object() || !entry.contains("shape") || !entry.contains("colour"))
        Refuse(where, "an object with a \"shape\" and a \"colour\"");
    ModelFamily::Part part;
    part.shape = ShapeOf(entry.at("shape"), where + " \"shape\"");
    part.colour = ColourOf(entry.at("colour"), scope, model, where);
    part.position = Vector(entry, "position", part.position, where);
    part.size = Vector(entry, "size", part.size, where);
    part.rotation = Vector(entry, "rotation", part.rotation, where);
    part.mirror = entry.value("mirror", false);
    part.mount = MountOf(entry, where);
    // Has to follow the shape, on which the default count depends.
    part.segments = Segments(entry, part.shape, fine, where);
    return part;
}

// The keys are free: nothing here knows which ones a model needs, so a missing one shows only when
// ModelFamily::Value is asked for it.
std::map<std::string, float> ReadValues(const Json& fields, const std::string& where) {
    std::map<std::string, float> values;
    if (!fields.contains("values"))
        return values;
    for (const auto& [key, value] : fields.at("values").items()) {
        if (!value.is_number() || !std::isfinite(value.get<float>()))
            Refuse(where + " value \"" + key + "\"", "a finite number");
        values[key] = value.get<float>();
    }
    return values;
}

// The text handed down grows as it goes, and parts are counted from 0: model family "Props"
// "Crate" part 2 "size" must be three numbers.
ModelFamily::Model ReadModel(const Json& entry, const Colours& familyColours, bool fine,
                             const std::string& where) {
    if (!entry.is_object() || !entry.contains("name") || !entry.at("name").is_string())
        Refuse(where, "an object with a \"name\"");
    ModelFamily::Model model;
    model.name = entry.at("name").get<std::string>();
    const std::string at = where + " \"" + model.name + "\"";
    const Colours own = ReadColours(entry, model.name + " ", at);
    const ColourScope scope{own, familyColours, model.name + " "};
    // value() returns a copy, which this const reference keeps alive until the function ends.
    const Json& parts = entry.value("parts", Json::array());
    if (!parts.is_array() || parts.empty())
        Refuse(at + " \"parts\"", "a list of at least one part");
    for (std::size_t i = 0; i < parts.size(); ++i)
        model.parts.push_back(
            ReadPart(parts[i], scope, model, fine, at + " part " + std::to_string(i)));
    model.values = ReadValues(entry, at);
    return model;
}

// The angles are turned about x first, then y, then z, each about the parent's fixed axes.
glm::quat Turn(glm::vec3 degrees) {
    return glm::quat(glm::radians(degrees));
}

// Position and rotation come as arguments instead of from the part, so that AddMounted can pass
// mirrored ones; size, shape and colour are the part's own.
void AddPart(Engine::SceneObject& parent, const ModelFamily::Model& model,
             const ModelFamily::Part& part, glm::vec3 position, glm::vec3 rotation,
             const std::string& name) {
    Engine::SceneObject& object =
        AddMeshChild(parent, name, MeshOf(part.shape, part.segments),
                     model.materials.at(part.colour), position, part.size);
    object.GetTransform().LocalRotation(Turn(rotation));
}

void AddMounted(Engine::SceneObject& parent, const ModelFamily::Model& model,
                const ModelFamily::Part& part, const std::string& name) {
    AddPart(parent, model, part, part.position, part.rotation, name);
    if (part.mirror) {
        // Mirroring across x = 0 negates x and reverses the turns about y and z, while a turn
        // about x looks the same. Position (2, 1, 0) with rotation (10, 20, 30) becomes (-2, 1, 0)
        // with (10, -20, -30). The size stays as it is, so the mesh itself is not flipped.
        const glm::vec3 at(-part.position.x, part.position.y, part.position.z);
        const glm::vec3 turn(part.rotation.x, -part.rotation.y, -part.rotation.z);
        AddPart(parent, model, part, at, turn, name);
    }
}

}  // namespace

// Expects `name` to be set already, since it opens every message and names the family's materials.
// The detail and the family's colours come before the models because reading a part needs both.
// The colour table is local: the models keep the materials they use through shared pointers.
void ModelFamily::LoadFields(const nlohmann::json& fields) {
    const std::string where = "model family \"" + name + "\"";
    const std::string detail = fields.value("detail", std::string("fine"));
    if (detail != "fine" && detail != "low")
        Refuse(where + " \"detail\"", "\"fine\" or \"low\"");
    fine_ = detail == "fine";
    const Colours colours = ReadColours(fields, name + " ", where);
    const Json& list = fields.value("models", Json::array());
    if (!list.is_array() || list.empty())
        Refuse(where + " \"models\"", "a list of at least one model");
    for (const Json& entry : list)
        models.push_back(ReadModel(entry, colours, fine_, where));
}

// With two models of one name the first in the file is returned. The reference points into
// `models`, so it holds only while that list is unchanged.
const ModelFamily::Model& ModelFamily::Get(const std::string& modelName) const {
    for (const Model& model : models) {
        if (model.name == modelName)
            return model;
    }
    throw Engine::AssetError("model family \"" + name + "\" has no model \"" + modelName + "\"");
}

// There is no default: a model that lacks a number its user needs is an error in the asset.
float ModelFamily::Value(const Model& model, const std::string& key) const {
    const auto found = model.values.find(key);
    if (found == model.values.end())
        throw Engine::AssetError("model \"" + model.name + "\" of \"" + name +
                                 "\" gives no value \"" + key + "\"");
    return found->second;
}

// ARMS hangs the same part, unmirrored, on both pivots; with "mirror" as well, each arm gets a
// pair, four objects in all.
void BuildModel(const ModelFamily& family, const ModelFamily::Model& model,
                const ModelMounts& mounts, const std::string& partName) {
    for (const ModelFamily::Part& part : model.parts) {
        const bool left = part.mount == Mount::ARM_LEFT || part.mount == Mount::ARMS;
        const bool right = part.mount == Mount::ARM_RIGHT || part.mount == Mount::ARMS;
        if (part.mount == Mount::MODEL)
            AddMounted(mounts.model, model, part, partName);
        // Tested before either arm is touched, so an ARMS part is never hung on one arm alone.
        // Parts earlier in the list are already built when this throws.
        if ((left && !mounts.armLeft) || (right && !mounts.armRight))
            throw Engine::AssetError("model \"" + model.name + "\" of \"" + family.name +
                                     "\" hangs a part on arms it is built without");
        if (left)
            AddMounted(*mounts.armLeft, model, part, partName);
        if (right)
            AddMounted(*mounts.armRight, model, part, partName);
    }
}

}  // namespace App
