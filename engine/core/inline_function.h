#pragma once

#include <cstddef>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

namespace Engine {

template <class Signature, std::size_t Capacity>
class InlineFunction;

/// A copyable function object like std::function that keeps a callable of up to `Capacity`
/// bytes inside itself, whatever it captures. std::function keeps only small, trivially copyable
/// callables inside, so one that captures a Ref goes to the heap; the callbacks that the game
/// starts every frame (tweens, delayed calls) capture handles, so they use this. A larger
/// callable still works and is kept on the heap.
template <class R, class... Args, std::size_t Capacity>
class InlineFunction<R(Args...), Capacity> {
public:
    InlineFunction() = default;
    InlineFunction(std::nullptr_t) {}
    template <class F>
    requires(!std::is_same_v<std::decay_t<F>, InlineFunction> &&
             std::is_invocable_r_v<R, std::decay_t<F>&, Args...>) InlineFunction(F&& f) {
        using Stored = std::decay_t<F>;
        // An empty std::function or null pointer makes an empty function, as std::function does.
        if constexpr (std::is_pointer_v<Stored> || std::is_member_pointer_v<Stored> ||
                      IsStdFunction<Stored>::value) {
            if (!f)
                return;
        }
        if constexpr (FitsInside<Stored>()) {
            ::new (static_cast<void*>(storage_)) Stored(std::forward<F>(f));
            ops_ = &kInsideOps<Stored>;
        } else {
            ::new (static_cast<void*>(storage_)) Stored*(new Stored(std::forward<F>(f)));
            ops_ = &kOutsideOps<Stored>;
        }
    }
    InlineFunction(const InlineFunction& other) : ops_(other.ops_) {
        if (ops_)
            ops_->copy(storage_, other.storage_);
    }
    InlineFunction(InlineFunction&& other) noexcept : ops_(other.ops_) {
        if (ops_) {
            ops_->move(storage_, other.storage_);
            other.ops_ = nullptr;
        }
    }
    InlineFunction& operator=(const InlineFunction& other) {
        if (this != &other) {
            InlineFunction copy(other);
            *this = std::move(copy);
        }
        return *this;
    }
    InlineFunction& operator=(InlineFunction&& other) noexcept {
        if (this != &other) {
            Clear();
            if (other.ops_) {
                other.ops_->move(storage_, other.storage_);
                ops_ = std::exchange(other.ops_, nullptr);
            }
        }
        return *this;
    }
    InlineFunction& operator=(std::nullptr_t) {
        Clear();
        return *this;
    }
    ~InlineFunction() { Clear(); }

    explicit operator bool() const { return ops_ != nullptr; }

    /// Calls the callable; throws std::bad_function_call when empty.
    R operator()(Args... args) const {
        if (!ops_)
            throw std::bad_function_call();
        return ops_->call(const_cast<unsigned char*>(storage_), std::forward<Args>(args)...);
    }

private:
    struct Ops {
        R (*call)(void* self, Args&&... args);
        void (*copy)(void* to, const void* from);
        void (*move)(void* to, void* from);  // leaves `from` destroyed
        void (*destroy)(void* self);
    };

    template <class T>
    struct IsStdFunction : std::false_type {};
    template <class S>
    struct IsStdFunction<std::function<S>> : std::true_type {};

    template <class T>
    static constexpr bool FitsInside() {
        return sizeof(T) <= Capacity && alignof(T) <= alignof(std::max_align_t) &&
               std::is_nothrow_move_constructible_v<T>;
    }

    template <class T>
    static constexpr Ops kInsideOps{
        [](void* self, Args&&... args) -> R {
            return std::invoke(*static_cast<T*>(self), std::forward<Args>(args)...);
        },
        [](void* to, const void* from) { ::new (to) T(*static_cast<const T*>(from)); },
        [](void* to, void* from) {
            ::new (to) T(std::move(*static_cast<T*>(from)));
            static_cast<T*>(from)->~T();
        },
        [](void* self) { static_cast<T*>(self)->~T(); }};

    template <class T>
    static constexpr Ops kOutsideOps{
        [](void* self, Args&&... args) -> R {
            return std::invoke(**static_cast<T**>(self), std::forward<Args>(args)...);
        },
        [](void* to, const void* from) { ::new (to) T*(new T(**static_cast<T* const*>(from))); },
        [](void* to, void* from) { ::new (to) T*(*static_cast<T**>(from)); },
        [](void* self) { delete *static_cast<T**>(self); }};

    void Clear() {
        if (ops_) {
            ops_->destroy(storage_);
            ops_ = nullptr;
        }
    }

    alignas(std::max_align_t) unsigned char storage_[Capacity];
    const Ops* ops_ = nullptr;
};

}  // namespace Engine
