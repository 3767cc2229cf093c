#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace host {

class Component;
struct SceneOperationState;
struct SequenceState;

// What a suspended sequence waits for. Every wait is tested once per frame, after the frame ticks,
// starting on the frame after the one in which it began.
struct Wait {
  enum class Kind { None, Frame, GameSeconds, UnscaledSeconds, Until, While, Sequence, SceneOperation };
  Kind kind = Kind::None;
  double until = 0;  // the clock value to reach, for the two time waits
  std::function<bool()> condition;
  std::weak_ptr<SequenceState> sequence;
  std::shared_ptr<SceneOperationState> operation;
};

struct SequenceState : std::enable_shared_from_this<SequenceState> {
  std::coroutine_handle<> handle;
  Component* owner = nullptr;  // cleared when the owner stops its sequences for good
  Wait wait;
  std::int64_t waitFrame = 0;  // the frame in which the current wait began
  bool running = false;        // inside resume(): its frame must not be destroyed under it
  bool stopRequested = false;
  bool done = false;
  // Sequences waiting for this one to end: they go on in the same frame it ends in.
  std::vector<std::weak_ptr<SequenceState>> waiters;
};

// The return type of a sequence coroutine. Write sequences as member functions of the component that
// starts them (a lambda's captures would die before the sequence does).
class Sequence {
 public:
  struct promise_type {
    SequenceState* state = nullptr;
    Sequence get_return_object() {
      return Sequence(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    // The game raises no exceptions; one that escapes a sequence ends that sequence only.
    void unhandled_exception() {}
  };
  using Handle = std::coroutine_handle<promise_type>;

  Sequence(Sequence&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Sequence& operator=(Sequence&& o) noexcept {
    if (this != &o) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Sequence(const Sequence&) = delete;
  ~Sequence() {
    if (handle_) handle_.destroy();
  }

  Handle Release() { return std::exchange(handle_, {}); }

  // Awaiting a sequence starts it on the same component and resumes the caller when it has ended.
  struct Awaiter;
  Awaiter operator co_await() &&;

 private:
  explicit Sequence(Handle h) : handle_(h) {}
  Handle handle_;
};

// A watch on a started sequence.
class SequenceHandle {
 public:
  SequenceHandle() = default;
  explicit SequenceHandle(std::weak_ptr<SequenceState> s) : state_(std::move(s)) {}
  bool IsRunning() const {
    auto s = state_.lock();
    return s && !s->done;
  }
  const std::weak_ptr<SequenceState>& State() const { return state_; }

 private:
  std::weak_ptr<SequenceState> state_;
};

namespace detail {
// Records `wait` on the awaiting sequence; the engine resumes it when the wait is over.
void BeginWait(Sequence::Handle h, Wait wait);
}  // namespace detail

// What every wait returns. Public, so an awaitable of the game's own can wait the engine's way by
// holding one.
struct WaitAwaiter {
  Wait wait;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) { detail::BeginWait(h, std::move(wait)); }
  void await_resume() const noexcept {}
};

struct Sequence::Awaiter {
  Sequence child;
  std::weak_ptr<SequenceState> started;
  bool await_ready() const noexcept { return false; }
  // Returns false (go on at once) when the child ended before its first wait.
  bool await_suspend(Sequence::Handle h);
  void await_resume() const noexcept {}
};
inline Sequence::Awaiter Sequence::operator co_await() && {
  return Awaiter{std::move(*this), {}};
}

WaitAwaiter NextFrame();
WaitAwaiter WaitSeconds(float seconds);          // game time
WaitAwaiter WaitSecondsUnscaled(float seconds);  // unscaled time
namespace detail {
WaitAwaiter MakeConditionWait(Wait::Kind kind, std::function<bool()> condition);
// g++ 12 destroys a lambda temporary that lives across a co_await twice when the lambda holds a copy
// of something with a destructor (a Ref, a string). Conditions passed as temporaries must therefore
// capture only references, pointers or plain values; a condition that needs more is named first.
template <class F>
constexpr bool kSafeCondition =
    std::is_lvalue_reference_v<F> || std::is_trivially_destructible_v<std::remove_cvref_t<F>> ||
    std::is_same_v<std::remove_cvref_t<F>, std::function<bool()>>;
}  // namespace detail

template <class F>
WaitAwaiter WaitUntil(F&& condition) {
  static_assert(
      detail::kSafeCondition<F>,
      "capture by reference or pointer, or name the lambda before co_await (g++ 12 coroutine fault)");
  return detail::MakeConditionWait(Wait::Kind::Until, std::forward<F>(condition));
}
template <class F>
WaitAwaiter WaitWhile(F&& condition) {
  static_assert(
      detail::kSafeCondition<F>,
      "capture by reference or pointer, or name the lambda before co_await (g++ 12 coroutine fault)");
  return detail::MakeConditionWait(Wait::Kind::While, std::forward<F>(condition));
}
WaitAwaiter WaitFor(const SequenceHandle& other);

}  // namespace host
