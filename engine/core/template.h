#pragma once

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Engine {

class SceneObject;

/// A local pose as authored.
struct Pose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
};

/// Thrown when a template is looked up by a name that was never added.
class MissingTemplateError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A named recipe for a scene-object tree: the builder adds children and components to the root
/// and sets their fields. Its address is its identity (pools key on it), so it cannot be copied
/// or moved; the application's TemplateRegistry owns it for the program's life.
class Template {
public:
    using Builder = std::function<void(SceneObject& root)>;

    Template(std::string name, Builder builder, Pose pose = {}, bool active = true);
    Template(const Template&) = delete;
    Template& operator=(const Template&) = delete;

    const std::string& Name() const { return name_; }
    /// The root's authored local pose; Clone with a position and rotation keeps only its scale.
    const Pose& RootPose() const { return pose_; }
    /// An inactive root runs its creation steps when it is first activated.
    bool RootActive() const { return active_; }
    void Build(SceneObject& root) const;

private:
    std::string name_;
    Builder builder_;
    Pose pose_;
    bool active_;
};

/// The application's templates by name.
class TemplateRegistry {
public:
    /// Throws std::invalid_argument when the name is taken.
    const Template& Add(std::string name, Template::Builder builder, Pose pose = {},
                        bool active = true);
    /// Throws MissingTemplateError when there is none of that name.
    const Template& Get(std::string_view name) const;
    const Template* Find(std::string_view name) const;
    std::size_t Count() const { return templates_.size(); }

private:
    std::map<std::string, std::unique_ptr<Template>, std::less<>> templates_;
};

}  // namespace Engine
