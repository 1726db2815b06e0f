#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/scratch_list.h"

namespace Engine {

/// Owns one listener of an Event or CallbackList and removes it when destroyed or released.
/// Components keep their subscriptions as members, so a destroyed component is never called.
class Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> remove) : remove_(std::move(remove)) {}
    ~Subscription() { Release(); }
    Subscription(Subscription&& other) noexcept : remove_(std::exchange(other.remove_, {})) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Release();
            remove_ = std::exchange(other.remove_, {});
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;

    /// Removes the listener now; later calls do nothing.
    void Release() {
        if (auto remove = std::exchange(remove_, {}))
            remove();
    }
    bool Active() const { return static_cast<bool>(remove_); }

private:
    std::function<void()> remove_;
};

/// A multi-target list of listeners taking `Args...`, called in the order they were added.
/// Raising iterates a snapshot: listeners added during a raise wait for the next one, and a
/// listener removed during a raise (by itself or another) is not called again.
template <class... Args>
class CallbackList {
public:
    using Function = std::function<void(Args...)>;

    CallbackList() = default;
    CallbackList(const CallbackList&) = delete;
    CallbackList& operator=(const CallbackList&) = delete;

    /// Adds a listener that stays until the returned token is released or destroyed.
    [[nodiscard]] Subscription AddListener(Function fn) {
        return MakeToken(Append(std::move(fn), nullptr));
    }
    /// Adds a listener bound to `target` (a Ref or any handle testing false once gone); it is
    /// skipped while the target is gone.
    template <class Handle, class F>
    [[nodiscard]] Subscription AddListener(const Handle& target, F fn) {
        return MakeToken(Append(Function(std::move(fn)), AliveTest(target)));
    }
    /// Adds a listener that lives as long as the list: the wiring a scene makes once.
    void AddPersistentListener(Function fn) { Append(std::move(fn), nullptr); }
    template <class Handle, class F>
    void AddPersistentListener(const Handle& target, F fn) {
        Append(Function(std::move(fn)), AliveTest(target));
    }

    void RemoveAllListeners() {
        for (auto& entry : state_->entries)
            entry->removed = true;
        state_->entries.clear();
    }
    std::size_t ListenerCount() const { return state_->entries.size(); }

    void Invoke(Args... args) const {
        // The snapshot keeps entries alive even if a listener clears the list or destroys the
        // object that owns it.
        std::shared_ptr<State> state = state_;
        ScratchList<std::shared_ptr<Entry>> snapshot;
        snapshot->assign(state->entries.begin(), state->entries.end());
        for (const auto& entry : *snapshot) {
            if (entry->removed)
                continue;
            if (entry->alive && !entry->alive())
                continue;
            entry->fn(args...);
        }
    }

private:
    struct Entry {
        std::uint64_t id;
        Function fn;
        std::function<bool()> alive;
        bool removed = false;
    };
    struct State {
        std::vector<std::shared_ptr<Entry>> entries;
        std::uint64_t nextId = 1;
        void Remove(std::uint64_t id) {
            for (auto it = entries.begin(); it != entries.end(); ++it) {
                if ((*it)->id == id) {
                    (*it)->removed = true;
                    entries.erase(it);
                    return;
                }
            }
        }
    };

    template <class Handle>
    static std::function<bool()> AliveTest(const Handle& target) {
        return [target] { return static_cast<bool>(target); };
    }

    std::uint64_t Append(Function fn, std::function<bool()> alive) {
        const std::uint64_t id = state_->nextId++;
        state_->entries.push_back(
            std::make_shared<Entry>(Entry{id, std::move(fn), std::move(alive)}));
        return id;
    }

    Subscription MakeToken(std::uint64_t id) {
        std::weak_ptr<State> weak = state_;
        return Subscription([weak, id] {
            if (auto state = weak.lock())
                state->Remove(id);
        });
    }

    std::shared_ptr<State> state_ = std::make_shared<State>();
};

/// A bound event: argument-less listeners wired by the scenes, raised in order.
class Event : public CallbackList<> {};

/// A single-target callback: assigning replaces the previous target.
template <class... Args>
class Callback {
public:
    using Function = std::function<void(Args...)>;

    Callback() = default;
    Callback& operator=(Function fn) {
        fn_ = std::move(fn);
        alive_ = nullptr;
        target_ = nullptr;
        bound_ = false;
        return *this;
    }
    /// Sets a target bound to a handle; the call is skipped once the handle's target is gone.
    template <class Handle, class F>
    void Set(const Handle& target, F fn) {
        fn_ = Function(std::move(fn));
        alive_ = [target] { return static_cast<bool>(target); };
        target_ = nullptr;
        bound_ = false;
    }
    /// The same for a Ref, whose liveness is kept without a function (set on every spawn, so
    /// that it stays off the heap).
    template <class T, class F>
    void Set(const Ref<T>& target, F fn) {
        fn_ = Function(std::move(fn));
        alive_ = nullptr;
        target_ = target;
        bound_ = true;
    }
    void Reset() {
        fn_ = nullptr;
        alive_ = nullptr;
        target_ = nullptr;
        bound_ = false;
    }
    explicit operator bool() const { return fn_ && (!alive_ || alive_()) && (!bound_ || target_); }

    /// Calls the target if there is one that still exists.
    void operator()(Args... args) const {
        if (*this) {
            Function fn = fn_;  // the target may reassign the callback while it runs
            fn(args...);
        }
    }

private:
    Function fn_;
    std::function<bool()> alive_;
    // Bound to a Ref: the call is skipped once its target is gone.
    Ref<const RefTarget> target_;
    bool bound_ = false;
};

}  // namespace Engine
