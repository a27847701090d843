#pragma once
// Callback<R(A...)>: a copyable function the streams hold (an observer's three
// callbacks, a stream's subscribe function). Like std::function, but what it wraps lives
// in the streams' Storage blocks, never in a heap allocation of its own, so making,
// copying and dropping one in a frame costs nothing once the blocks are there. An empty
// one reads false; calling it is a fault.
#include <cstddef>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

#include "rx/Storage.h"

namespace rx {

template <class Sig>
class Callback;

namespace detail {
template <class T>
struct IsCallback : std::false_type {};
template <class Sig>
struct IsCallback<Callback<Sig>> : std::true_type {};
template <class T>
struct IsStdFunction : std::false_type {};
template <class Sig>
struct IsStdFunction<std::function<Sig>> : std::true_type {};
}  // namespace detail

template <class R, class... A>
class Callback<R(A...)> {
public:
    Callback() = default;
    Callback(std::nullptr_t) {}

    template <class F, class D = std::decay_t<F>>
        requires(!detail::IsCallback<D>::value && std::is_invocable_r_v<R, D&, A...> &&
                 std::is_copy_constructible_v<D>)
    Callback(F&& f) {
        if constexpr (std::is_pointer_v<D> || std::is_member_pointer_v<D> || detail::IsStdFunction<D>::value) {
            if (!f) return;  // an empty function or null pointer makes an empty callback
        }
        target_ = ::new (detail::TakeBlock(sizeof(D))) D(std::forward<F>(f));
        ops_ = &kOps<D>;
    }

    Callback(const Callback& other) : ops_(other.ops_) {
        if (ops_) target_ = ops_->clone(other.target_);
    }
    Callback(Callback&& other) noexcept : target_(other.target_), ops_(other.ops_) {
        other.target_ = nullptr;
        other.ops_ = nullptr;
    }
    Callback& operator=(const Callback& other) {
        if (this != &other) *this = Callback(other);
        return *this;
    }
    Callback& operator=(Callback&& other) noexcept {
        if (this != &other) {
            Reset();
            target_ = std::exchange(other.target_, nullptr);
            ops_ = std::exchange(other.ops_, nullptr);
        }
        return *this;
    }
    Callback& operator=(std::nullptr_t) noexcept {
        Reset();
        return *this;
    }
    ~Callback() { Reset(); }

    explicit operator bool() const noexcept { return ops_ != nullptr; }

    R operator()(A... args) const { return ops_->call(target_, std::forward<A>(args)...); }

private:
    struct Ops {
        R (*call)(void*, A&&...);
        void* (*clone)(const void*);
        void (*destroy)(void*) noexcept;
    };
    template <class D>
    static R Call(void* target, A&&... args) {
        return std::invoke(*static_cast<D*>(target), std::forward<A>(args)...);
    }
    template <class D>
    static void* Clone(const void* target) {
        return ::new (detail::TakeBlock(sizeof(D))) D(*static_cast<const D*>(target));
    }
    template <class D>
    static void Destroy(void* target) noexcept {
        static_cast<D*>(target)->~D();
        detail::GiveBlock(target, sizeof(D));
    }
    template <class D>
    static constexpr Ops kOps{&Call<D>, &Clone<D>, &Destroy<D>};

    void Reset() noexcept {
        // Cleared before the destructor runs: a capture's destructor may reach this.
        const Ops* ops = std::exchange(ops_, nullptr);
        void* target = std::exchange(target_, nullptr);
        if (ops) ops->destroy(target);
    }

    void* target_ = nullptr;
    const Ops* ops_ = nullptr;
};

}  // namespace rx
