#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>

#include "engine/core/data_asset.h"

namespace Engine {
class Material;
class Mesh;
class SceneObject;
}  // namespace Engine

namespace App {

/// A family of models put together from shared unit shapes (the items of one kind, the enemies,
/// the props), read from a "ModelFamily" asset file: per model its parts, each a shape, a colour
/// (a name from the model's or the family's colour table, or [r, g, b, a]), a position, a size
/// and a rotation (degrees about x, y and z). Everything is checked as the file is read, so a
/// broken model stops the game at start with the file and the field named, never mid-play.
class ModelFamily : public Engine::DataAsset {
public:
    enum class Shape { SPHERE, CYLINDER, PRISM, CONE, TORUS, CAPSULE, BOX };
    /// Where a part hangs: the model's own object, or the shoulder pivots of a character.
    enum class Mount { MODEL, ARM_LEFT, ARM_RIGHT, ARMS };

    struct Part {
        Shape shape = Shape::BOX;
        /// Index into the model's materials.
        std::size_t colour = 0;
        glm::vec3 position{0.0f};
        glm::vec3 size{1.0f};
        glm::vec3 rotation{0.0f};
        /// Also built mirrored across the model's middle (x, and the turns about y and z).
        bool mirror = false;
        Mount mount = Mount::MODEL;
        /// Round shapes' segments; 0: the family's detail.
        int segments = 0;
    };
    struct Model {
        std::string name;
        std::vector<Part> parts;
        /// The shared materials its parts are drawn with.
        std::vector<std::shared_ptr<Engine::Material>> materials;
        /// Named numbers the model's user reads (a body's radius, a shoulder's width).
        std::map<std::string, float> values;
    };

    std::vector<Model> models;

    void LoadFields(const nlohmann::json& fields) override;

    /// The model of that name; throws Engine::AssetError when the family has none.
    const Model& Get(const std::string& modelName) const;
    /// The value `key` of `model`; throws Engine::AssetError when it is not given.
    float Value(const Model& model, const std::string& key) const;

private:
    bool fine_ = true;
};

/// The objects a model's parts hang from; the arm pivots only where the model has arm parts.
struct ModelMounts {
    Engine::SceneObject& model;
    Engine::SceneObject* armLeft = nullptr;
    Engine::SceneObject* armRight = nullptr;
};

/// Builds `model` of `family` as children of `mounts`, one object named `partName` a part.
void BuildModel(const ModelFamily& family, const ModelFamily::Model& model,
                const ModelMounts& mounts, const std::string& partName = "Part");

}  // namespace App
