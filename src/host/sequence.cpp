/*
 * Turns co_await expressions into Wait records stored on the awaiting sequence. The factory
 * functions only describe a wait; clocks are read and waiters registered when the sequence
 * suspends and reaches BeginWait. Awaiting a child starts it first, then waits only if it is
 * unfinished.
 */
#include "host/sequence.h"

#include "host/engine.h"

namespace host {

namespace detail {

void BeginWait(Sequence::Handle h, Wait wait) {
  SequenceState* s = h.promise().state;
  Engine& engine = s->owner->GetEngine();
  // Time waits arrive as durations and become deadlines here: WaitSeconds(2) begun at game time 10
  // stores 12.
  if (wait.kind == Wait::Kind::GameSeconds) wait.until += engine.GetTime().GameTime();
  if (wait.kind == Wait::Kind::UnscaledSeconds) wait.until += engine.GetTime().UnscaledTime();
  if (wait.kind == Wait::Kind::Sequence) {
    // The target keeps a weak reference, so its list does not keep the waiting sequence alive.
    if (auto target = wait.sequence.lock()) target->waiters.push_back(s->weak_from_this());
  }
  s->wait = std::move(wait);
  s->waitFrame = engine.GetTime().FrameCount();
}

namespace {
WaitAwaiter Make(Wait::Kind kind, double seconds = 0) {
  Wait w;
  w.kind = kind;
  w.until = seconds;
  return WaitAwaiter{std::move(w)};
}
}  // namespace

}  // namespace detail

bool Sequence::Awaiter::await_suspend(Sequence::Handle h) {
  SequenceState* parent = h.promise().state;
  Component* owner = parent->owner;
  // Release empties `child`, so the awaiter's destructor cannot destroy the coroutine now handed
  // to the engine.
  SequenceHandle handle = owner->GetEngine().Start(*owner, child.Release());
  auto st = handle.State().lock();
  if (!st || st->done) return false;
  Wait w;
  w.kind = Wait::Kind::Sequence;
  w.sequence = st;
  detail::BeginWait(h, std::move(w));
  return true;
}

WaitAwaiter NextFrame() {
  return detail::Make(Wait::Kind::Frame);
}
WaitAwaiter WaitSeconds(float seconds) {
  return detail::Make(Wait::Kind::GameSeconds, seconds);
}
WaitAwaiter WaitSecondsUnscaled(float seconds) {
  return detail::Make(Wait::Kind::UnscaledSeconds, seconds);
}
WaitAwaiter detail::MakeConditionWait(Wait::Kind kind, std::function<bool()> condition) {
  auto a = detail::Make(kind);
  a.wait.condition = std::move(condition);
  return a;
}
WaitAwaiter WaitFor(const SequenceHandle& other) {
  auto a = detail::Make(Wait::Kind::Sequence);
  a.wait.sequence = other.State();
  return a;
}

}  // namespace host
