#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace host {

// A list of listeners run in the order they were added. A listener may add or remove listeners
// (itself included) while the event runs: removed ones are skipped from then on, added ones run from
// the next invocation.
template <class... Args>
class Event {
 public:
  using Listener = std::function<void(Args...)>;
  using Id = int;

  Id AddListener(Listener fn) {
    Id id = nextId_++;
    entries_.push_back(std::make_shared<Entry>(Entry{id, std::move(fn), false}));
    return id;
  }
  void RemoveListener(Id id) {
    for (auto& e : entries_) {
      if (e->id == id) e->removed = true;
    }
    Compact();
  }
  void RemoveAllListeners() {
    for (auto& e : entries_)
      e->removed = true;
    Compact();
  }
  int ListenerCount() const {
    int n = 0;
    for (auto& e : entries_)
      n += e->removed ? 0 : 1;
    return n;
  }
  void Invoke(Args... args) {
    ++depth_;
    const std::size_t n = entries_.size();
    for (std::size_t i = 0; i < n; ++i) {
      // Hold the entry: a listener that removes itself must not free the function it is running in.
      std::shared_ptr<Entry> e = entries_[i];
      if (!e->removed) e->fn(args...);
    }
    --depth_;
    Compact();
  }

 private:
  struct Entry {
    Id id;
    Listener fn;
    bool removed;
  };
  void Compact() {
    if (depth_ > 0) return;
    std::erase_if(entries_, [](const std::shared_ptr<Entry>& e) { return e->removed; });
  }

  std::vector<std::shared_ptr<Entry>> entries_;
  Id nextId_ = 1;
  int depth_ = 0;
};

}  // namespace host
