#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace host {

// A list of listeners run in the order they were added. A listener may do anything while the event
// runs: add or remove listeners (itself included), invoke the event again, or destroy the object that
// owns the event. Removed ones are skipped from then on, added ones run from the next invocation, and
// once the event is gone no further listener of that invocation runs.
template <class... Args>
class Event {
 public:
  using Listener = std::function<void(Args...)>;
  using Id = int;

  Event() : state_(std::make_shared<State>()) {}
  // A copy has the same listeners and a list of its own; a running invocation stays with the original.
  Event(const Event& other) : state_(std::make_shared<State>()) { CopyListeners(*other.state_); }
  Event& operator=(const Event& other) {
    if (this != &other) {
      Retire();
      state_ = std::make_shared<State>();
      CopyListeners(*other.state_);
    }
    return *this;
  }
  ~Event() { Retire(); }

  Id AddListener(Listener fn) {
    Id id = state_->nextId++;
    state_->entries.push_back(std::make_shared<Entry>(Entry{id, std::move(fn), false}));
    return id;
  }
  void RemoveListener(Id id) {
    for (auto& e : state_->entries) {
      if (e->id == id) e->removed = true;
    }
    state_->Compact();
  }
  void RemoveAllListeners() {
    for (auto& e : state_->entries)
      e->removed = true;
    state_->Compact();
  }
  int ListenerCount() const {
    int n = 0;
    for (auto& e : state_->entries)
      n += e->removed ? 0 : 1;
    return n;
  }
  void Invoke(Args... args) {
    // Everything below lives in `state`, held here: a listener that destroys this event's owner frees
    // the event and nothing this loop still reads.
    const std::shared_ptr<State> state = state_;
    ++state->depth;
    const std::size_t n = state->entries.size();
    for (std::size_t i = 0; i < n && state->live; ++i) {
      // Held too: a listener that removes itself must not free the function it is running in.
      const std::shared_ptr<Entry> e = state->entries[i];
      if (!e->removed) e->fn(args...);
    }
    --state->depth;
    state->Compact();
  }

 private:
  struct Entry {
    Id id;
    Listener fn;
    bool removed;
  };
  struct State {
    std::vector<std::shared_ptr<Entry>> entries;
    Id nextId = 1;
    int depth = 0;
    bool live = true;
    // Never while an invocation walks the list: indices stay put until the outermost one is done.
    void Compact() {
      if (depth > 0) return;
      std::erase_if(entries, [](const std::shared_ptr<Entry>& e) { return e->removed; });
    }
  };

  void CopyListeners(const State& from) {
    for (const auto& e : from.entries) {
      if (!e->removed) state_->entries.push_back(std::make_shared<Entry>(*e));
    }
    state_->nextId = from.nextId;
  }
  // The running invocations of the old list stop after their current listener.
  void Retire() {
    if (state_) state_->live = false;
  }

  std::shared_ptr<State> state_;
};

}  // namespace host
