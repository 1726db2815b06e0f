/*
 * Pairs a name, root pose and active flag with a callback that fills in a fresh root object, and
 * keeps such templates in a registry under unique names.
 */
#include "engine/core/template.h"

#include <utility>

namespace Engine {

Template::Template(std::string name, Builder builder, Pose pose, bool active)
    : name_(std::move(name)), builder_(std::move(builder)), pose_(pose), active_(active) {}

void Template::Build(SceneObject& root) const {
    // Without a builder the clone is just its root object.
    if (builder_)
        builder_(root);
}

const Template& TemplateRegistry::Add(std::string name, Template::Builder builder, Pose pose,
                                      bool active) {
    // A duplicate is refused before anything is moved, so the existing template stays untouched.
    if (templates_.contains(name))
        throw std::invalid_argument("TemplateRegistry: a template named \"" + name +
                                    "\" already exists");
    // The name is copied here because the map key takes the original below. Heap storage keeps the
    // returned reference valid when the map later grows.
    auto added = std::make_unique<Template>(name, std::move(builder), pose, active);
    const Template& result = *added;
    templates_.emplace(std::move(name), std::move(added));
    return result;
}

const Template& TemplateRegistry::Get(std::string_view name) const {
    if (const Template* found = Find(name))
        return *found;
    throw MissingTemplateError("TemplateRegistry: no template named \"" + std::string(name) + "\"");
}

const Template* TemplateRegistry::Find(std::string_view name) const {
    auto it = templates_.find(name);
    return it == templates_.end() ? nullptr : it->second.get();
}

}  // namespace Engine
