#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace Engine {

/// Thrown when a Ref is used whose target no longer exists, or an empty Ref is used.
class MissingReferenceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The liveness record that a target shares with every Ref to it. It outlives the target, so a
/// Ref can ask whether the target is gone without touching freed memory.
struct RefState {
    bool alive = true;
};

/// Base of everything a Ref can point at (scene objects, their transforms, components).
class RefTarget {
public:
    RefTarget() : state_(std::make_shared<RefState>()) {}
    /// Shares another target's liveness: a transform lives and dies with its scene object.
    explicit RefTarget(std::shared_ptr<RefState> shared) : state_(std::move(shared)) {}
    RefTarget(const RefTarget&) = delete;
    RefTarget& operator=(const RefTarget&) = delete;

    const std::shared_ptr<RefState>& SharedRefState() const { return state_; }
    /// False once the engine has destroyed this target (its memory is about to be freed).
    bool Alive() const { return state_->alive; }

protected:
    ~RefTarget() = default;

private:
    friend class Lifecycle;
    void MarkGone() { state_->alive = false; }

    std::shared_ptr<RefState> state_;
};

/// A weak handle to a scene object, a transform or a component. It tests false once the target
/// has been destroyed (at the end of the frame of its Destroy, or when its world ends); using it
/// then throws MissingReferenceError. Comparison is identity. Copies are cheap.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    /// The handle of a live target: `Ref<Enemy>(*this)` or `Ref(enemy)`.
    Ref(T& target) : state_(target.SharedRefState()), ptr_(&target) {}

    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other)
        : state_(other.state_), ptr_(other.ptr_) {}

    explicit operator bool() const { return state_ && state_->alive; }

    /// The target; throws MissingReferenceError when it is gone or the handle is empty.
    T& Get() const {
        if (!state_)
            throw MissingReferenceError("Ref: an empty reference was used");
        if (!state_->alive)
            throw MissingReferenceError(
                "Ref: the target no longer exists (it was destroyed or its world has ended)");
        return *ptr_;
    }
    T* operator->() const { return &Get(); }
    T& operator*() const { return Get(); }
    /// The target, or nullptr when it is gone.
    T* TryGet() const { return *this ? ptr_ : nullptr; }

    /// The same target as a U when it is one, else an empty Ref (also when the target is gone).
    template <class U>
    Ref<U> As() const {
        U* cast = *this ? dynamic_cast<U*>(ptr_) : nullptr;
        return cast ? Ref<U>(state_, cast) : Ref<U>();
    }

    void Reset() { *this = Ref(); }

    template <class U>
    bool operator==(const Ref<U>& other) const {
        return state_ == other.state_;
    }
    bool operator==(std::nullptr_t) const { return !*this; }

    /// Identity for hashing: stable for the handle's life, also after the target is gone.
    const void* Identity() const { return state_.get(); }

private:
    template <class U>
    friend class Ref;
    Ref(std::shared_ptr<RefState> state, T* ptr) : state_(std::move(state)), ptr_(ptr) {}

    std::shared_ptr<RefState> state_;
    T* ptr_ = nullptr;
};

template <class T>
Ref(T&) -> Ref<T>;

}  // namespace Engine

template <class T>
struct std::hash<Engine::Ref<T>> {
    std::size_t operator()(const Engine::Ref<T>& ref) const noexcept {
        return std::hash<const void*>()(ref.Identity());
    }
};
