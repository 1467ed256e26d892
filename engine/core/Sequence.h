#pragma once

// Step sequences: multi-frame procedures written as C++20 coroutines and run on a component.
//
//     engine::Sequence Fade() {
//         co_await engine::WaitForSeconds(0.5f);      // game time (scaled)
//         co_await engine::WaitUntil([this] { return ready; });
//         co_await Other();                           // runs Other on the same component, waits for it
//     }
//     engine::SequenceHandle h = StartCoroutine(Fade()); // the first step runs at once
//
// A sequence waits for one of: the next frame (after the per-frame hooks), the end of the frame,
// seconds of scaled or unscaled time, a condition checked once a frame, or another sequence. Stopping
// one destroys its frame (locals are destructed) and stops what it was waiting on. Every sequence of a
// component stops when the component's object is deactivated or destroyed.

#include <coroutine>
#include <exception>
#include <memory>
#include <type_traits>
#include <utility>

namespace engine {

class Component;

namespace detail {

enum class WaitKind : unsigned char {
    Running,
    NextFrame,
    EndOfFrame,
    Seconds,
    RealSeconds,
    Condition,
    Sequence
};

struct SequenceState {
    std::coroutine_handle<> coroutine;
    Component* owner = nullptr;
    WaitKind wait = WaitKind::Running;
    double until = 0.0;                 // Seconds / RealSeconds
    long waitFrame = 0;                 // the frame it went to sleep in
    bool (*condition)(void*) = nullptr; // Condition: answers true to resume
    void* conditionContext = nullptr;
    std::shared_ptr<SequenceState> child; // Sequence: what it waits on
    std::weak_ptr<SequenceState> parent;  // the sequence that started this one by awaiting it
    std::weak_ptr<SequenceState> self;
    bool running = false;       // inside resume() right now
    bool finished = false;      // ran to its end or was stopped
    bool stopRequested = false; // stopped from inside its own step
    std::exception_ptr error;
};

struct SequencePromise;

// Starts `coroutine` on `owner` and runs its first step; answers its state (finished when it ran to
// its end at once, or could not start on an inactive object).
std::shared_ptr<SequenceState> StartSequence(Component& owner,
                                             std::coroutine_handle<SequencePromise> coroutine);
// The running state of the sequence whose promise is `promise`.
SequenceState& CurrentState(SequencePromise& promise);
double ScaledNow();
double UnscaledNow();

} // namespace detail

class Sequence;

// A started sequence, held weakly: reads as not running once the sequence ends or is stopped.
class SequenceHandle {
public:
    SequenceHandle() = default;
    explicit SequenceHandle(std::weak_ptr<detail::SequenceState> state)
        : state_(std::move(state)) {}
    bool running() const {
        auto s = state_.lock();
        return s && !s->finished;
    }
    explicit operator bool() const { return running(); }
    // Stops the sequence (as Component::StopCoroutine does).
    void Stop();
    const std::weak_ptr<detail::SequenceState>& state() const { return state_; }

    // co_await on a handle waits until that sequence ends.
    struct Awaiter {
        std::shared_ptr<detail::SequenceState> target;
        bool await_ready() const noexcept { return !target || target->finished; }
        template <class P>
        void await_suspend(std::coroutine_handle<P> h) {
            auto& self = detail::CurrentState(h.promise());
            self.wait = detail::WaitKind::Sequence;
            self.child = target;
        }
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() const { return Awaiter{state_.lock()}; }

private:
    std::weak_ptr<detail::SequenceState> state_;
};

namespace detail {
struct SequencePromise {
    SequenceState* state = nullptr;
    Sequence get_return_object() noexcept;
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept {
        if (state)
            state->error = std::current_exception();
    }
};
} // namespace detail

// The return type of a step-sequence coroutine. Not started until handed to StartCoroutine or awaited
// inside another sequence.
class [[nodiscard]] Sequence {
public:
    using promise_type = detail::SequencePromise;

    Sequence() = default;
    explicit Sequence(std::coroutine_handle<promise_type> h) noexcept
        : coroutine_(h) {}
    Sequence(Sequence&& other) noexcept
        : coroutine_(std::exchange(other.coroutine_, {})) {}
    Sequence& operator=(Sequence&& other) noexcept {
        if (this != &other) {
            if (coroutine_)
                coroutine_.destroy();
            coroutine_ = std::exchange(other.coroutine_, {});
        }
        return *this;
    }
    ~Sequence() {
        if (coroutine_)
            coroutine_.destroy();
    }
    std::coroutine_handle<promise_type> Release() noexcept { return std::exchange(coroutine_, {}); }
    explicit operator bool() const { return static_cast<bool>(coroutine_); }

    // co_await Other() inside a sequence runs Other on the same component (its first step at once) and
    // resumes when it ends; stopping the outer sequence stops the inner one.
    struct Awaiter;
    Awaiter operator co_await() &&;

private:
    std::coroutine_handle<promise_type> coroutine_;
};

struct Sequence::Awaiter {
    Sequence inner;
    std::shared_ptr<detail::SequenceState> started;
    bool await_ready() const noexcept { return !inner; }
    template <class P>
    bool await_suspend(std::coroutine_handle<P> h) {
        auto& self = detail::CurrentState(h.promise());
        started = detail::StartSequence(*self.owner, inner.Release());
        if (started->finished)
            return false;
        self.wait = detail::WaitKind::Sequence;
        self.child = started;
        started->parent = self.self;
        return true;
    }
    void await_resume() const noexcept {}
};

inline Sequence::Awaiter Sequence::operator co_await() && {
    return Awaiter{std::move(*this), nullptr};
}

inline Sequence detail::SequencePromise::get_return_object() noexcept {
    return Sequence(std::coroutine_handle<SequencePromise>::from_promise(*this));
}

// Waits until after the per-frame hooks of the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) const {
        detail::CurrentState(h.promise()).wait = detail::WaitKind::NextFrame;
    }
    void await_resume() const noexcept {}
};

// Waits until the end of the current frame, after the late hooks.
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) const {
        detail::CurrentState(h.promise()).wait = detail::WaitKind::EndOfFrame;
    }
    void await_resume() const noexcept {}
};

// Waits for `seconds` of game time: scaled, so it stands still while the time scale is 0.
struct WaitForSeconds {
    float seconds = 0.0f;
    explicit WaitForSeconds(float s)
        : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) const {
        auto& s = detail::CurrentState(h.promise());
        s.wait = detail::WaitKind::Seconds;
        s.until = detail::ScaledNow() + seconds;
    }
    void await_resume() const noexcept {}
};

// Waits for `seconds` of unscaled time (it runs on while the game is paused).
struct WaitForSecondsRealtime {
    float seconds = 0.0f;
    explicit WaitForSecondsRealtime(float s)
        : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) const {
        auto& s = detail::CurrentState(h.promise());
        s.wait = detail::WaitKind::RealSeconds;
        s.until = detail::UnscaledNow() + seconds;
    }
    void await_resume() const noexcept {}
};

// Waits until `condition` answers true (checked at once, then once a frame after the per-frame hooks).
// The condition lives in the sequence's own frame: waiting allocates nothing.
template <class F, bool kResumeWhen = true>
struct ConditionAwaiter {
    F condition;
    static bool Check(void* self) {
        return static_cast<bool>(static_cast<ConditionAwaiter*>(self)->condition()) == kResumeWhen;
    }
    bool await_ready() { return Check(this); }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) {
        auto& s = detail::CurrentState(h.promise());
        s.wait = detail::WaitKind::Condition;
        s.condition = &ConditionAwaiter::Check;
        s.conditionContext = this;
    }
    void await_resume() const noexcept {}
};

template <class F>
ConditionAwaiter<std::decay_t<F>, true> WaitUntil(F&& condition) {
    return {std::forward<F>(condition)};
}

template <class F>
ConditionAwaiter<std::decay_t<F>, false> WaitWhile(F&& condition) {
    return {std::forward<F>(condition)};
}

} // namespace engine
