#pragma once
#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

// What a suspended routine waits for.
enum class WaitKind { NextFrame, ScaledSeconds, RealSeconds, EndOfFrame, Until, Child };

struct WaitForNextFrame {};
struct WaitForEndOfFrame {};
// Waits in scaled game time: frozen while the time scale is 0.
struct WaitForSeconds {
    float seconds = 0.0f;
};
// Waits in real time: runs on while the game is frozen.
struct WaitForSecondsRealtime {
    float seconds = 0.0f;
};
// Resumes on the first later frame on which the condition holds.
struct WaitUntil {
    std::function<bool()> condition;
};

class Routine;

// A delayed routine: a coroutine started on a component. Awaitables: the waits above and
// another Routine (runs it to its end first).
class Routine {
public:
    struct promise_type {
        WaitKind waitKind = WaitKind::NextFrame;
        double waitSeconds = 0.0;
        std::function<bool()> condition;
        std::coroutine_handle<promise_type> child;
        std::exception_ptr failure;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { failure = std::current_exception(); }

        std::suspend_always await_transform(WaitForNextFrame) { return Set(WaitKind::NextFrame, 0.0); }
        std::suspend_always await_transform(WaitForEndOfFrame) { return Set(WaitKind::EndOfFrame, 0.0); }
        std::suspend_always await_transform(WaitForSeconds w) { return Set(WaitKind::ScaledSeconds, w.seconds); }
        std::suspend_always await_transform(WaitForSecondsRealtime w) { return Set(WaitKind::RealSeconds, w.seconds); }
        std::suspend_always await_transform(WaitUntil w)
        {
            condition = std::move(w.condition);
            return Set(WaitKind::Until, 0.0);
        }
        std::suspend_always await_transform(Routine&& r)
        {
            child = r.Release();
            return Set(WaitKind::Child, 0.0);
        }

    private:
        std::suspend_always Set(WaitKind kind, double seconds)
        {
            waitKind = kind;
            waitSeconds = seconds;
            return {};
        }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : _handle(h) {}
    Routine(Routine&& o) noexcept : _handle(std::exchange(o._handle, {})) {}
    Routine& operator=(Routine&& o) noexcept
    {
        if (this != &o) {
            Reset();
            _handle = std::exchange(o._handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() { Reset(); }

    Handle Release() { return std::exchange(_handle, {}); }
    bool Valid() const { return static_cast<bool>(_handle); }

private:
    void Reset()
    {
        if (_handle) _handle.destroy();
        _handle = {};
    }
    Handle _handle;
};

} // namespace engine
