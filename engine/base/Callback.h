#pragma once

#include <cstddef>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

namespace engine {

template <class Signature>
class Function;

// A copyable callable. Small callables (up to three pointers, such as a lambda capturing `this` and
// two values) live inside the object, so making and copying one does not allocate. Calling an empty
// Function does nothing and answers a default value: completion callbacks may be left out.
template <class R, class... Args>
class Function<R(Args...)> {
public:
    Function() noexcept = default;
    Function(std::nullptr_t) noexcept {}

    template <class F>
    // Invocability is tested first: a type that merely converts from a Function (a struct holding one)
    // must not send the copy test back into this constructor.
    requires(!std::is_same_v<std::remove_cvref_t<F>, Function> &&
             std::is_invocable_r_v<R, std::decay_t<F>&, Args...> &&
             std::is_copy_constructible_v<std::decay_t<F>>) Function(F&& callable) {
        using Stored = std::decay_t<F>;
        if constexpr (std::is_pointer_v<Stored> || std::is_member_pointer_v<Stored>) {
            if (callable == nullptr)
                return;
        }
        if constexpr (FitsInline<Stored>)
            ::new (static_cast<void*>(storage_)) Stored(std::forward<F>(callable));
        else
            *reinterpret_cast<Stored**>(storage_) = new Stored(std::forward<F>(callable));
        ops_ = &kOps<Stored>;
    }

    Function(const Function& other) {
        if (other.ops_) {
            other.ops_->copy(storage_, other.storage_);
            ops_ = other.ops_;
        }
    }

    Function(Function&& other) noexcept {
        if (other.ops_) {
            other.ops_->move(storage_, other.storage_);
            ops_ = std::exchange(other.ops_, nullptr);
        }
    }

    Function& operator=(const Function& other) {
        if (this != &other) {
            Function copy(other);
            *this = std::move(copy);
        }
        return *this;
    }

    Function& operator=(Function&& other) noexcept {
        if (this != &other) {
            Reset();
            if (other.ops_) {
                other.ops_->move(storage_, other.storage_);
                ops_ = std::exchange(other.ops_, nullptr);
            }
        }
        return *this;
    }

    Function& operator=(std::nullptr_t) noexcept {
        Reset();
        return *this;
    }

    ~Function() { Reset(); }

    void Reset() noexcept {
        if (ops_) {
            ops_->destroy(storage_);
            ops_ = nullptr;
        }
    }

    explicit operator bool() const noexcept { return ops_ != nullptr; }

    R operator()(Args... args) const {
        if (!ops_) {
            if constexpr (std::is_void_v<R>)
                return;
            else
                return R{};
        }
        return ops_->invoke(storage_, std::forward<Args>(args)...);
    }

private:
    static constexpr std::size_t kInlineSize = 3 * sizeof(void*);

    template <class F>
    static constexpr bool
        FitsInline = sizeof(F) <= kInlineSize &&
                     alignof(F) <= alignof(std::max_align_t) && std::is_nothrow_move_constructible_v<F>;

    struct Ops {
        R (*invoke)(void* storage, Args&&... args);
        void (*copy)(void* to, const void* from);
        void (*move)(void* to, void* from) noexcept;
        void (*destroy)(void* storage) noexcept;
    };

    template <class F>
    static F& Get(void* storage) {
        if constexpr (FitsInline<F>)
            return *std::launder(reinterpret_cast<F*>(storage));
        else
            return **reinterpret_cast<F**>(storage);
    }

    template <class F>
    static const F& Get(const void* storage) {
        return Get<F>(const_cast<void*>(storage));
    }

    template <class F>
    static constexpr Ops kOps = {
        [](void* storage, Args&&... args) -> R {
            if constexpr (std::is_void_v<R>)
                std::invoke(Get<F>(storage), std::forward<Args>(args)...);
            else
                return std::invoke(Get<F>(storage), std::forward<Args>(args)...);
        },
        [](void* to, const void* from) {
            if constexpr (FitsInline<F>)
                ::new (to) F(Get<F>(from));
            else
                *reinterpret_cast<F**>(to) = new F(Get<F>(from));
        },
        [](void* to, void* from) noexcept {
            if constexpr (FitsInline<F>) {
                ::new (to) F(std::move(Get<F>(from)));
                Get<F>(from).~F();
            } else {
                *reinterpret_cast<F**>(to) = *reinterpret_cast<F**>(from);
            }
        },
        [](void* storage) noexcept {
            if constexpr (FitsInline<F>)
                Get<F>(storage).~F();
            else
                delete *reinterpret_cast<F**>(storage);
        },
    };

    alignas(std::max_align_t) mutable unsigned char storage_[kInlineSize];
    const Ops* ops_ = nullptr;
};

// Completion callbacks: `Callback<>` takes nothing, `Callback<int, bool>` two values (the game's
// callbacks take up to nine); `CallbackResult<R, Args...>` answers a value.
template <class... Args>
using Callback = Function<void(Args...)>;

template <class R, class... Args>
using CallbackResult = Function<R(Args...)>;

} // namespace engine
