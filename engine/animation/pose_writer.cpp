/*
 * Routes each sampled value to a Transform setter, the active flag or a bound function. Scene
 * targets are cached by path alone, so one writer should serve one owner. Problems end in a logged
 * warning and a skipped write, not an exception.
 */
#include "engine/animation/pose_writer.h"

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/platform/log.h"

namespace Engine {

void PoseWriter::BindProperty(std::string path, std::string name,
                              std::function<void(float)> setter) {
    // Binding the same path and name again replaces the earlier setter.
    bindings_[{std::move(path), std::move(name)}] = std::move(setter);
}

void PoseWriter::Apply(SceneObject& owner, const TrackKey& key, const PoseValue& value) {
    // Handled before the target lookup: a custom property needs a binding, not an object at its
    // path.
    if (key.property == TrackProperty::CUSTOM)
        return ApplyCustom(owner, key, std::get<float>(value));
    SceneObject* target = Target(owner, key.path);
    if (!target)
        return;
    Transform& transform = target->GetTransform();
    switch (key.property) {
        case TrackProperty::LOCAL_POSITION:
            return transform.LocalPosition(std::get<glm::vec3>(value));
        case TrackProperty::LOCAL_ROTATION:
            return transform.LocalRotation(std::get<glm::quat>(value));
        case TrackProperty::LOCAL_SCALE:
            return transform.LocalScale(std::get<glm::vec3>(value));
        case TrackProperty::ACTIVE:
            return target->SetActive(std::get<bool>(value));
        // Already dealt with above; listed to keep the switch complete.
        case TrackProperty::CUSTOM:
            return;
    }
}

void PoseWriter::ApplyCustom(SceneObject& owner, const TrackKey& key, float value) {
    auto it = bindings_.find({key.path, key.name});
    if (it == bindings_.end() || !it->second)
        return WarnOnce(owner,
                        "no binding for the property '" + key.name + "' of '" + key.path + "'");
    it->second(value);
}

SceneObject* PoseWriter::Target(SceneObject& owner, const std::string& path) {
    if (path.empty())
        return &owner;
    auto it = targets_.find(path);
    // A cached Ref that no longer holds an object falls through to a new search. Failed searches
    // are not cached, so a missing path is tried again on each call.
    if (it != targets_.end() && it->second)
        return &it->second.Get();
    Transform* found = owner.GetTransform().Find(path);
    if (!found) {
        WarnOnce(owner, "no object at the path '" + path + "'");
        return nullptr;
    }
    targets_[path] = Ref<SceneObject>(found->Object());
    return &found->Object();
}

void PoseWriter::WarnOnce(const SceneObject& owner, const std::string& what) {
    // The message itself is the key, so a different path or property gets its own warning.
    if (warned_.insert(what).second)
        Log::Warning(ownerKind_ + " on '" + owner.Name() + "': " + what);
}

}  // namespace Engine
