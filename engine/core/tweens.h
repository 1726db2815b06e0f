#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/ease.h"
#include "engine/core/inline_function.h"
#include "engine/core/ref.h"

namespace Engine {

class SceneObject;

/// Names one tween or delayed call; stays valid (and inactive) after it ends.
struct TweenHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const TweenHandle&) const = default;
};

/// What tweens call: kept inside the tween record for captures of up to a few handles.
using TweenCall = InlineFunction<void(), 64>;
template <class V>
using TweenUpdate = InlineFunction<void(const V&), 64>;

struct TweenOptions {
    Ease ease = Ease::Linear;
    /// Seconds to wait before the tween starts moving.
    float delay = 0.0f;
    /// Runs on real time, ignoring the time scale.
    bool unscaledTime = false;
    /// When set, the tween stops silently once this object is destroyed. It keeps running while
    /// the object is inactive.
    Ref<SceneObject> link{};
    TweenCall onComplete{};
};

float TweenLerp(float from, float to, float t);
glm::vec2 TweenLerp(const glm::vec2& from, const glm::vec2& to, float t);
glm::vec3 TweenLerp(const glm::vec3& from, const glm::vec3& to, float t);
glm::vec4 TweenLerp(const glm::vec4& from, const glm::vec4& to, float t);
glm::quat TweenLerp(const glm::quat& from, const glm::quat& to, float t);

/// The world's tween runner, updated once per frame after the components' updates. A callback
/// that throws is logged and ends its tween.
class Tweens {
public:
    /// Moves a value from `from` to `to` over `seconds`, calling `onUpdate` each frame with the
    /// eased value; the last call gets exactly `to`, then `options.onComplete` runs once.
    template <class V>
    TweenHandle Value(V from, V to, float seconds, TweenUpdate<V> onUpdate,
                      TweenOptions options = {}) {
        auto apply = [from, to, onUpdate = std::move(onUpdate)](float eased, bool done) {
            if (onUpdate)
                onUpdate(done ? to : TweenLerp(from, to, eased));
        };
        return Start(seconds, std::move(apply), std::move(options));
    }

    /// Calls `fn` in the first frame at or past `seconds` from now.
    TweenHandle DelayedCall(float seconds, TweenCall fn, Ref<SceneObject> link = {},
                            bool unscaledTime = false);

    /// Stops a tween without completing it; unknown or ended handles are ignored.
    void Cancel(TweenHandle handle);
    /// Stops every tween linked to `object`.
    void CancelLinked(const SceneObject& object);
    void CancelAll();
    bool IsActive(TweenHandle handle) const;
    std::size_t ActiveCount() const;

    /// Advances every tween; tweens started by a callback during this call wait for the next.
    void Update(float deltaTime, float unscaledDeltaTime);

private:
    // Room for Value's two ends and its update function.
    using Apply = InlineFunction<void(float eased, bool done), 128>;
    struct Record {
        std::uint64_t id;
        float duration;
        double elapsed = 0.0;
        Apply apply;
        TweenOptions options;
        bool linked;
        bool over = false;
    };

    TweenHandle Start(float seconds, Apply apply, TweenOptions options);
    void Advance(Record& record, float deltaTime, float unscaledDeltaTime);
    void Finish(Record& record);
    const Record* Find(TweenHandle handle) const;

    std::vector<std::unique_ptr<Record>> records_;
    // Records of ended tweens, emptied and kept for the next ones.
    std::vector<std::unique_ptr<Record>> spare_;
    std::uint64_t nextId_ = 1;
};

}  // namespace Engine
