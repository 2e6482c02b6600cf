// The scripted child's script as coroutines on the frame loop's own thread. A step of the
// script is a Task: it reads as ordinary sequential code, and where the child lets game time
// pass it writes `co_await hands.wait(seconds)`, which pauses the whole script until whoever
// runs it (the frame loop, or a test advancing the stage) has let that time pass.
//
// Write a co_await as a statement, a declaration (also the one before an if's condition:
// `if (bool ok = co_await step; !ok)`) or a co_return, never inside an if's or a loop's
// condition: the C++ compiler of Debian 12 (GCC 12.2) gives a coroutine with such a condition a
// wrong resume point, and it starts over from its beginning after the wait.
//
// A PlayRunner runs one script. Every coroutine of it is resumed from the runner's loop, never
// from inside another, so a long script does not deepen the stack; stopping the runner
// destroys the script wherever it stands, with every step's locals.
#pragma once

#include <exception>
#include <optional>
#include <type_traits>
#include <utility>

#if __has_include(<coroutine>)
#include <coroutine>
namespace coro = std;
#else
// The web toolchain's standard library keeps coroutines under their experimental name.
#include <experimental/coroutine>
namespace coro = std::experimental;
#if defined(__clang__)
#pragma clang diagnostic ignored "-Wdeprecated-experimental-coroutine"
#endif
#endif

class PlayRunner;
template <class T>
class Task;

namespace play_detail {

struct PromiseBase {
    PlayRunner* runner = nullptr;          // the runner of the script this step belongs to
    coro::coroutine_handle<> continuation; // the step that awaits this one; none for the script

    coro::suspend_always initial_suspend() noexcept { return {}; }
    struct Finished {
        bool await_ready() const noexcept { return false; }
        template <class P>
        void await_suspend(coro::coroutine_handle<P> self) const noexcept;
        void await_resume() const noexcept {}
    };
    Finished final_suspend() noexcept { return {}; }
    void unhandled_exception() noexcept { std::terminate(); }
};

template <class T>
struct Promise : PromiseBase {
    std::optional<T> value;
    Task<T> get_return_object();
    void return_value(T v) { value = std::move(v); }
};

template <>
struct Promise<void> : PromiseBase {
    Task<void> get_return_object();
    void return_void() {}
};

} // namespace play_detail

// One step of the script; it starts when it is awaited (or when a runner starts it).
template <class T = void>
class [[nodiscard]] Task {
public:
    using promise_type = play_detail::Promise<T>;

    explicit Task(coro::coroutine_handle<promise_type> handle) : handle_(handle) {}
    Task(Task&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    Task& operator=(Task&&) = delete;
    ~Task() {
        if (handle_) handle_.destroy();
    }

    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(coro::coroutine_handle<P> awaiting) noexcept;
    T await_resume() {
        if constexpr (!std::is_void_v<T>) return std::move(*handle_.promise().value);
    }

private:
    friend class PlayRunner;
    coro::coroutine_handle<promise_type> handle_;
};

// A step that ends true when it came to its end, false when the child got stuck.
using Play = Task<bool>;

// Game time passing: the script pauses for `seconds` (a pause that is skipped goes straight on).
struct Pause {
    double seconds = 0;
    bool skipped = false;

    bool await_ready() const noexcept { return skipped; }
    template <class P>
    void await_suspend(coro::coroutine_handle<P> awaiting) const noexcept;
    void await_resume() const noexcept {}
};

class PlayRunner {
public:
    PlayRunner() = default;
    PlayRunner(const PlayRunner&) = delete;
    PlayRunner& operator=(const PlayRunner&) = delete;
    ~PlayRunner() { stop(); }

    // Takes the script; it runs on the next run().
    void start(Play script) {
        stop();
        script_ = std::exchange(script.handle_, {});
        script_.promise().runner = this;
        next_ = script_;
    }
    // Runs the script until it pauses (true: pauseSeconds() says for how long) or ends (false).
    bool run() {
        paused_ = false;
        while (next_ && !paused_) std::exchange(next_, nullptr).resume();
        return paused_;
    }
    double pauseSeconds() const { return pause_; }
    bool finished() const { return !script_ || script_.done(); }
    // What the script ended with; false while it has not ended.
    bool result() const { return script_ && script_.done() && script_.promise().value.value_or(false); }
    // Destroys the script wherever it stands.
    void stop() {
        next_ = nullptr;
        paused_ = false;
        if (script_) std::exchange(script_, {}).destroy();
    }

private:
    friend struct play_detail::PromiseBase;
    template <class T>
    friend class Task;
    friend struct Pause;

    coro::coroutine_handle<Play::promise_type> script_; // owned
    coro::coroutine_handle<> next_; // what run() resumes next
    bool paused_ = false;
    double pause_ = 0;
};

namespace play_detail {

template <class T>
Task<T> Promise<T>::get_return_object() {
    return Task<T>(coro::coroutine_handle<Promise<T>>::from_promise(*this));
}
inline Task<void> Promise<void>::get_return_object() {
    return Task<void>(coro::coroutine_handle<Promise<void>>::from_promise(*this));
}

// A finished step hands the runner back to the step that awaited it (none: the script ended).
template <class P>
void PromiseBase::Finished::await_suspend(coro::coroutine_handle<P> self) const noexcept {
    PromiseBase& promise = self.promise();
    promise.runner->next_ = promise.continuation;
}

} // namespace play_detail

// Awaiting a step: the runner starts it next, and comes back here when it has finished.
template <class T>
template <class P>
void Task<T>::await_suspend(coro::coroutine_handle<P> awaiting) noexcept {
    promise_type& promise = handle_.promise();
    promise.runner = awaiting.promise().runner;
    promise.continuation = awaiting;
    promise.runner->next_ = handle_;
}

template <class P>
void Pause::await_suspend(coro::coroutine_handle<P> awaiting) const noexcept {
    PlayRunner* runner = awaiting.promise().runner;
    runner->next_ = awaiting;
    runner->pause_ = seconds;
    runner->paused_ = true;
}
