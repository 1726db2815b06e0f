/*
 * Runs tweens and delayed calls from one list of records. Start fills a record, reusing a spare
 * one when it can, and Update advances those present when it begins. Ending a tween, whether by
 * completion, cancelling, a lost link or an exception, just sets `over`; the record stays in place
 * until the end of Update, which moves it to `spare_`. That is what lets callbacks start and
 * cancel tweens while the loop is running.
 */
#include "engine/core/tweens.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "engine/core/scene_object.h"
#include "engine/platform/log.h"

namespace Engine {

namespace {

// Summing per-frame float deltas lands a hair below the exact total (30 x 1/60 < 0.5); a tween
// within this much of its end is at its end.
constexpr double kTimeTolerance = 1e-5;

// Makes NaN, infinite and negative times zero, so a duration or delay of -2 means at once.
float NonNegative(float seconds) {
    return std::isfinite(seconds) ? std::max(seconds, 0.0f) : 0.0f;
}

}  // namespace

float TweenLerp(float from, float to, float t) {
    return from + (to - from) * t;
}
glm::vec2 TweenLerp(const glm::vec2& from, const glm::vec2& to, float t) {
    return from + (to - from) * t;
}
glm::vec3 TweenLerp(const glm::vec3& from, const glm::vec3& to, float t) {
    return from + (to - from) * t;
}
glm::vec4 TweenLerp(const glm::vec4& from, const glm::vec4& to, float t) {
    return from + (to - from) * t;
}
glm::quat TweenLerp(const glm::quat& from, const glm::quat& to, float t) {
    return glm::slerp(from, to, t);
}

TweenHandle Tweens::DelayedCall(float seconds, TweenCall fn, Ref<SceneObject> link,
                                bool unscaledTime) {
    TweenOptions options;
    options.delay = seconds;
    options.unscaledTime = unscaledTime;
    options.link = std::move(link);
    options.onComplete = std::move(fn);
    // With no duration and nothing to apply, the record goes straight to Finish in the first
    // Update that reaches the delay.
    return Start(0.0f, nullptr, std::move(options));
}

TweenHandle Tweens::Start(float seconds, Apply apply, TweenOptions options) {
    options.delay = NonNegative(options.delay);
    // Remembered apart from the link, because a link that is empty later could not tell a
    // destroyed object from one that was never given.
    const bool linked = static_cast<bool>(options.link);
    Record fresh{nextId_++,        NonNegative(seconds), 0.0,
                 std::move(apply), std::move(options),   linked};
    std::unique_ptr<Record> record;
    if (spare_.empty()) {
        // Room for every record to end at once, made while a record is made anyway.
        const std::size_t all = records_.size() + 1;
        // Lets the push_back calls in Update run without allocating. Growing at least twofold
        // keeps reallocation rare: a capacity of 8 goes to 16, not 9.
        if (spare_.capacity() < all)
            spare_.reserve(std::max(all, 2 * spare_.capacity()));
        record = std::make_unique<Record>(std::move(fresh));
    } else {
        record = std::move(spare_.back());
        spare_.pop_back();
        *record = std::move(fresh);
    }
    TweenHandle handle{record->id};
    records_.push_back(std::move(record));
    return handle;
}

void Tweens::Update(float deltaTime, float unscaledDeltaTime) {
    // Index loop: callbacks may start tweens (appended, not visited now) or cancel any tween.
    const std::size_t count = records_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Refers to the record on the heap, so it stays good when a callback starts a tween and
        // the vector of pointers grows.
        Record& record = *records_[i];
        if (record.over)
            continue;
        // The linked object is gone: the tween ends without `onComplete`.
        if (record.linked && !record.options.link) {
            record.over = true;
            continue;
        }
        try {
            Advance(record, deltaTime, unscaledDeltaTime);
        } catch (const std::exception& error) {
            record.over = true;
            Log::Error(std::string("Tweens: a tween callback threw: ") + error.what());
        }
    }
    // Ended records let go of what their callbacks hold now, as if freed, and wait for reuse.
    // The running ones move forward in order (std::stable_partition would take a buffer).
    std::size_t kept = 0;
    // For a running, b over, c running: a swaps with itself, then c with b, giving a, c, b and
    // `kept` 2.
    for (std::size_t i = 0; i < records_.size(); ++i) {
        if (!records_[i]->over)
            std::swap(records_[kept++], records_[i]);
    }
    for (std::size_t i = kept; i < records_.size(); ++i) {
        records_[i]->apply = nullptr;
        records_[i]->options = TweenOptions{};
        spare_.push_back(std::move(records_[i]));
    }
    // Drops the tail, whose pointers were moved out above.
    records_.resize(kept);
}

void Tweens::Advance(Record& record, float deltaTime, float unscaledDeltaTime) {
    // `elapsed` includes the delay: with delay 0.5 and duration 1, an elapsed 1.0 gives `moving`
    // 0.5, halfway.
    record.elapsed += record.options.unscaledTime ? unscaledDeltaTime : deltaTime;
    const double moving = record.elapsed - record.options.delay;
    if (moving < -kTimeTolerance)
        return;
    // A zero duration is done as soon as the delay is over, so the division below is not reached
    // with it.
    const bool done = moving >= record.duration - kTimeTolerance;
    if (record.apply) {
        const double progress = done ? 1.0 : moving / record.duration;
        record.apply(EaseValue(record.options.ease, static_cast<float>(progress)), done);
    }
    // The update callback may have cancelled this very tween, and then it must not complete.
    if (done && !record.over)
        Finish(record);
}

void Tweens::Finish(Record& record) {
    // Set before the callback, so the tween already counts as inactive inside its own
    // `onComplete`.
    record.over = true;
    if (record.options.onComplete)
        record.options.onComplete();
}

// Flags the record instead of erasing it, which would shift the indices of a running Update. Ids
// start at 1, so a default handle matches nothing.
void Tweens::Cancel(TweenHandle handle) {
    for (auto& record : records_) {
        if (record->id == handle.id)
            record->over = true;
    }
}

void Tweens::CancelLinked(const SceneObject& object) {
    for (auto& record : records_) {
        if (record->options.link.TryGet() == &object)
            record->over = true;
    }
}

void Tweens::CancelAll() {
    for (auto& record : records_)
        record->over = true;
}

const Tweens::Record* Tweens::Find(TweenHandle handle) const {
    for (const auto& record : records_) {
        // An ended record may still be in the list until Update finishes, hence the check of
        // `over`.
        if (record->id == handle.id && !record->over)
            return record.get();
    }
    return nullptr;
}

bool Tweens::IsActive(TweenHandle handle) const {
    return Find(handle) != nullptr;
}

std::size_t Tweens::ActiveCount() const {
    return static_cast<std::size_t>(std::count_if(
        records_.begin(), records_.end(), [](const auto& record) { return !record->over; }));
}

}  // namespace Engine
