#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>

#include "engine/animation/animation_pose.h"
#include "engine/core/ref.h"

namespace Engine {

class SceneObject;

/// Writes sampled track values into the scene below an owner object: transforms, active flags
/// and bound custom properties. Targets are found by path once and held by Ref; each problem is
/// logged once. Shared by the Animator and the AnimationPlayer.
class PoseWriter {
public:
    /// `ownerKind` names the component in log lines ("Animator", "AnimationPlayer").
    explicit PoseWriter(std::string ownerKind) : ownerKind_(std::move(ownerKind)) {}

    void BindProperty(std::string path, std::string name, std::function<void(float)> setter);
    void Apply(SceneObject& owner, const TrackKey& key, const PoseValue& value);
    /// The object at `path` below `owner` ("" is the owner), or nullptr (logged once).
    SceneObject* Target(SceneObject& owner, const std::string& path);

private:
    void ApplyCustom(SceneObject& owner, const TrackKey& key, float value);
    void WarnOnce(const SceneObject& owner, const std::string& what);

    std::string ownerKind_;
    std::map<std::string, Ref<SceneObject>, std::less<>> targets_;
    std::map<std::pair<std::string, std::string>, std::function<void(float)>> bindings_;
    std::set<std::string> warned_;
};

}  // namespace Engine
