#pragma once

#include <cassert>
#include <cstddef>
#include <memory>
#include <type_traits>

namespace host {

// Objects and components carry a lifetime token; a Ref watches it. The engine frees the token when it
// really destroys the target (at the end of a frame), so a Ref never hands out a dangling pointer.
class Tracked {
 public:
  Tracked() : token_(std::make_shared<char>(0)) {}
  Tracked(const Tracked&) = delete;
  Tracked& operator=(const Tracked&) = delete;
  virtual ~Tracked() = default;

  std::weak_ptr<const void> LifeToken() const { return token_; }

 protected:
  void EndLife() { token_.reset(); }

 private:
  std::shared_ptr<char> token_;
};

// A weak reference to an object or a component. Empty once the target has been destroyed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) {
    if (target) {
      ptr_ = target;
      token_ = target->LifeToken();
    }
  }
  Ref(T& target) : Ref(&target) {}
  template <class U>
  requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : ptr_(other.ptr_), token_(other.token_) {}

  T* Get() const { return token_.expired() ? nullptr : ptr_; }
  // Whether this names `target`, alive: Get() == target, with the liveness check (a read of the shared
  // count, often a cache miss) made only when the address matches, for scans of long lists of refs.
  bool Names(const T* target) const { return target && ptr_ == target && !token_.expired(); }
  explicit operator bool() const { return Get() != nullptr; }
  T* operator->() const {
    T* t = Get();
    assert(t && "dereferencing an empty Ref");
    return t;
  }
  T& operator*() const { return *operator->(); }
  void Reset() {
    ptr_ = nullptr;
    token_.reset();
  }
  // Two refs are equal when they name the same live target, or are both empty.
  friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
  friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

 private:
  template <class U>
  friend class Ref;
  T* ptr_ = nullptr;
  std::weak_ptr<const void> token_;
};

}  // namespace host
