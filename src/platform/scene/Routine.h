#pragma once
// Timed routines as C++20 coroutines.
//
//   Routine Blink() {
//     co_await Wait(0.3f);          // scaled game time: frozen while the time scale is 0
//     co_await WaitRealtime(1.0f);  // real time
//     co_await NextFrame();
//     co_await WaitFixed();         // after the next physics step
//     co_await WaitUntil([&] { return ready; });
//     co_await OtherRoutine();      // runs another routine to its end
//   }
//
// A Routine does nothing until a Behaviour starts it (StartCoroutine); it is then owned by the
// engine's scheduler and ends with its behaviour's object.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace parkade {

using RoutineId = std::uint64_t;

struct WaitCondition {
  enum class Kind { None, Frame, Scaled, Realtime, Fixed, Until };
  Kind kind = Kind::None;
  double until = 0.0;          // time the wait ends (scaled or real clock)
  std::uint64_t frame = 0;     // frame the wait began
  std::uint64_t fixedStep = 0; // physics step count when the wait began
  std::function<bool()> predicate;
};

struct RoutineTask;

class Routine {
 public:
  struct promise_type {
    RoutineTask* task = nullptr;
    std::coroutine_handle<> continuation;

    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };

  Routine() = default;
  explicit Routine(std::coroutine_handle<promise_type> h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  std::coroutine_handle<promise_type> handle() const { return handle_; }
  bool valid() const { return static_cast<bool>(handle_); }

  // co_await on a Routine runs it as a sub-routine of the awaiting one.
  struct ChildAwaiter;
  ChildAwaiter operator co_await() &&;

 private:
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  std::coroutine_handle<promise_type> handle_;
};

struct Routine::ChildAwaiter {
  Routine child;
  bool await_ready() const noexcept { return !child.valid() || child.handle().done(); }
  std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> parent) noexcept;
  void await_resume() noexcept {}
};

inline Routine::ChildAwaiter Routine::operator co_await() && { return ChildAwaiter{std::move(*this)}; }

// Awaitables. Each records on the running task what it waits for.
struct WaitAwaiter {
  WaitCondition condition;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) noexcept;
  void await_resume() noexcept {}
};

WaitAwaiter Wait(float seconds);
WaitAwaiter WaitRealtime(float seconds);
WaitAwaiter NextFrame();
WaitAwaiter WaitFixed();
WaitAwaiter WaitUntil(std::function<bool()> predicate);

}  // namespace parkade
