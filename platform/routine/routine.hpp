// Timed routines as C++20 coroutines, started on a component:
//
//   Routine Blink() {
//     co_await WaitForSeconds(0.5f);
//     co_await NextFrame();
//     co_await WaitUntil([this] { return ready_; });
//   }
//   StartRoutine(Blink());
//
// A routine runs at once up to its first wait. Waits resume in step 4 of a
// later frame: a frame wait in the next frame, a seconds wait in the first
// frame whose time reaches its end, a condition when it first holds. A
// routine stops when it returns, when stopped by handle or by StopAll, and
// when its component is destroyed or its object deactivated.
//
// GCC 12 destroys a temporary with a destructor twice when it sits inside a
// co_await expression. A condition lambda that captures anything with a
// destructor (a shared_ptr, a string) must be named before it is awaited:
//   auto wait = WaitUntil([req] { return req->done(); });
//   co_await wait;
// Lambdas capturing only `this`, raw pointers or numbers are safe inline.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Component;

/// What a suspended routine waits for.
struct RoutineWait {
  enum class Kind { None, Frame, Seconds, UnscaledSeconds, Condition } kind = Kind::None;
  uint64_t frame = 0;  // frame count when the wait began
  double until = 0;    // end time for the seconds waits
  std::function<bool()> condition;
};

class Routine {
 public:
  struct promise_type {
    RoutineWait wait;
    std::exception_ptr exception;
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { exception = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (handle_) handle_.destroy();
      handle_ = o.handle_;
      o.handle_ = {};
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }
  /// Hands the coroutine frame to the scheduler.
  Handle Release() {
    Handle h = handle_;
    handle_ = {};
    return h;
  }

 private:
  Handle handle_;
};

/// Identifies a started routine; reads as not running once it has ended.
struct RoutineHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  /// Whether the routine is still running.
  bool running() const;
  bool operator==(const RoutineHandle&) const = default;
};

namespace detail {
struct WaitAwaiter {
  RoutineWait wait;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) noexcept { h.promise().wait = std::move(wait); }
  void await_resume() const noexcept {}
};
uint64_t CurrentFrame();
double CurrentTime();
double CurrentUnscaledTime();
}  // namespace detail

/// Waits `seconds` of scaled time.
detail::WaitAwaiter WaitForSeconds(float seconds);
/// Waits `seconds` of unscaled (real) time.
detail::WaitAwaiter WaitForSecondsRealtime(float seconds);
/// Waits until the next frame.
detail::WaitAwaiter NextFrame();
/// Waits until `condition` returns true (tested once per frame).
detail::WaitAwaiter WaitUntil(std::function<bool()> condition);
/// Waits while `condition` returns true.
detail::WaitAwaiter WaitWhile(std::function<bool()> condition);
/// Waits until another routine has ended.
detail::WaitAwaiter WaitFor(RoutineHandle other);

/// Runs the routines of every component; owned by the Engine.
class RoutineScheduler {
 public:
  RoutineScheduler();
  ~RoutineScheduler();
  static RoutineScheduler* Current();

  /// Starts `routine` on `owner`; runs it to its first wait.
  RoutineHandle Start(Component* owner, Routine routine);
  void Stop(RoutineHandle handle);
  /// Stops every routine of `owner`.
  void StopAll(const Component* owner);
  bool IsRunning(RoutineHandle handle) const;
  /// Resumes every routine whose wait is over (frame step 4).
  void ResumeReady();
  size_t running_count() const;
  /// True when a running routine waits for a frame or a condition (it must be looked at every frame);
  /// otherwise sets the earliest ends of the timed waits on the scaled and real clocks (+infinity: none).
  bool WaitsOnFrames(double* scaled_until, double* unscaled_until) const;
  /// Destroys every routine (engine shutdown).
  void Clear();

 private:
  struct Entry {
    uint64_t id;
    Component* owner;
    std::weak_ptr<const void> owner_life;
    Routine::Handle handle;
    bool stopped = false;
  };
  bool Ready(const Entry& e) const;
  void Step(Entry& e);
  std::vector<Entry> entries_;
  uint64_t next_id_ = 1;
  int resuming_depth_ = 0;
};

}  // namespace engine
