#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "host/component.h"
#include "host/math.h"
#include "host/ref.h"

namespace host {

class Scene;
namespace detail {
class MoveWatches;
}

namespace detail {
// A component joins the per-frame lists only when its class (or a base between it and Component)
// overrides the hook. An override the engine cannot name (not public) counts as overridden.
template <class T>
constexpr bool OverridesFrameTick() {
  if constexpr (requires { &T::OnFrameTick; })
    return !std::is_same_v<decltype(&T::OnFrameTick), void (Component::*)()>;
  else
    return true;
}
template <class T>
constexpr bool OverridesLateTick() {
  if constexpr (requires { &T::OnLateTick; })
    return !std::is_same_v<decltype(&T::OnLateTick), void (Component::*)()>;
  else
    return true;
}
}  // namespace detail

// A snapshot of an object's world transform. Code that converts many points through one parent in a
// single pass (a long chain of siblings) takes it once instead of walking the ancestors for each point;
// the conversions are the same arithmetic as the object's own, so the results are identical.
struct WorldFrame {
  Vec3 position{};
  Quat rotation{};
  Vec3 scale{1, 1, 1};

  Vec3 TransformPoint(Vec3 local) const { return position + rotation * Vec3::Scale(scale, local); }
  Vec3 InverseTransformPoint(Vec3 world) const {
    const Vec3 r = rotation.Inverse() * (world - position);
    auto div = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
    return {div(r.x, scale.x), div(r.y, scale.y), div(r.z, scale.z)};
  }

  // Whether the frame neither moves, turns nor scales: at +0, turned by zeros of either sign and w 1,
  // scaled by 1, as the root's and a parent's at rest at the origin are. Its conversions then leave a
  // finite point as it is but for adding zeros, and the two below give their very bits without the
  // arithmetic (a turn each way and three divisions), for the long runs of points that sit in one.
  bool Plain() const {
    auto positiveZero = [](float v) { return v == 0 && !std::signbit(v); };
    return positiveZero(position.x) && positiveZero(position.y) && positiveZero(position.z) &&
           rotation.x == 0 && rotation.y == 0 && rotation.z == 0 && rotation.w == 1 && scale.x == 1 &&
           scale.y == 1 && scale.z == 1;
  }
  // TransformPoint of a plain frame: a finite point plus 0, which turns a -0 into +0.
  Vec3 PlainTransformPoint(Vec3 local) const {
    if (!std::isfinite(local.x) || !std::isfinite(local.y) || !std::isfinite(local.z))
      return TransformPoint(local);
    return {local.x + 0.0f, local.y + 0.0f, local.z + 0.0f};
  }
  // InverseTransformPoint of a plain frame: the point itself, unless a coordinate is zero (the turn may
  // give it either sign; a z of +0 stays) or not finite, which take the arithmetic.
  Vec3 PlainInverseTransformPoint(Vec3 world) const {
    const bool exact = std::isfinite(world.x) && std::isfinite(world.y) && std::isfinite(world.z) &&
                       world.x != 0 && world.y != 0 && (world.z != 0 || !std::signbit(world.z));
    return exact ? world : InverseTransformPoint(world);
  }
};

// A node of a scene: name, place in the hierarchy, transform, active flag and components.
class alignas(64) Object : public Tracked {
 public:
  Object(Engine& engine, std::string name);
  ~Object() override;

  Engine& GetEngine() const { return *engine_; }
  Scene* GetScene() const { return scene_; }
  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  // Hierarchy.
  Object* Parent() const { return parent_; }
  const std::vector<Object*>& Children() const { return children_; }
  int ChildCount() const { return static_cast<int>(children_.size()); }
  Object* Child(int index) const;
  // Moves this object under `parent` (none: to the root of its scene). Keeps its world position,
  // rotation and scale unless told otherwise. Refuses a parent inside its own subtree.
  bool SetParent(Object* parent, bool keepWorld = true);
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  bool IsChildOf(const Object& ancestor) const;  // true for itself too
  Object& CreateChild(std::string name);
  Object* FindChild(const std::string& name) const;

  // Activation.
  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInScene() const { return activeInScene_; }
  void SetActive(bool active);
  bool IsPendingDestroy() const { return pendingDestroy_; }
  void Destroy();

  // Transform. Local values are relative to the parent; world values go through every ancestor.
  Vec3 LocalPosition() const { return localPosition_; }
  void SetLocalPosition(Vec3 p) {
    localPosition_ = p;
    TransformChanged();
  }
  Quat LocalRotation() const { return localRotation_; }
  void SetLocalRotation(Quat q) {
    localRotation_ = q;
    TransformChanged();
  }
  Vec3 LocalScale() const { return localScale_; }
  void SetLocalScale(Vec3 s) {
    localScale_ = s;
    TransformChanged();
  }
  // Goes up with every write to the local transform and every change of parent, even one that writes the
  // same numbers. While it and every ancestor's read the same, so does the world transform, so a
  // watcher compares counters rather than poses.
  std::uint64_t TransformChanges() const { return transformChanges_; }
  Vec3 Position() const;
  void SetPosition(Vec3 world);
  Quat Rotation() const;
  void SetRotation(Quat world);
  // World scale as the product of the local scales (rotation is ignored, as for any skew-free tree).
  Vec3 LossyScale() const;
  Vec3 TransformPoint(Vec3 local) const { return GetWorldFrame().TransformPoint(local); }
  Vec3 InverseTransformPoint(Vec3 world) const { return GetWorldFrame().InverseTransformPoint(world); }
  // Position, rotation and scale in one walk up the parents (each separately would walk once apiece).
  WorldFrame GetWorldFrame() const;
  Vec3 Up() const { return Rotation() * Vec3{0, 1, 0}; }
  Vec3 Right() const { return Rotation() * Vec3{1, 0, 0}; }

  // Components.
  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *owned;
    Attach(std::move(owned), detail::OverridesFrameTick<T>(), detail::OverridesLateTick<T>());
    return ref;
  }
  // Lookups skip a component destroyed on its own (it goes at the frame end) but still see the
  // components of an object being destroyed, so its destroyed hooks can reach each other.
  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_) {
      if (c->pendingDestroy_) continue;
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_) {
      if (c->pendingDestroy_) continue;
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    return out;
  }
  // This object and its descendants, depth first in child order. Inactive objects are skipped unless
  // asked for.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    T* found = nullptr;
    Visit(includeInactive, [&](const Object& o) {
      found = o.GetComponent<T>();
      return found == nullptr;
    });
    return found;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    Visit(includeInactive, [&](const Object& o) {
      for (T* t : o.GetComponents<T>())
        out.push_back(t);
      return true;
    });
    return out;
  }
  // This object and its ancestors, nearest first.
  template <class T>
  T* GetComponentInParent() const {
    for (const Object* o = this; o; o = o->parent_) {
      if (T* t = o->GetComponent<T>()) return t;
    }
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

 private:
  friend class Engine;
  friend class Scene;
  friend class Component;
  friend class Physics2D;
  friend class detail::MoveWatches;

  void Attach(std::unique_ptr<Component> component, bool ticks, bool lateTicks);
  // Depth-first walk; `fn` returns false to stop. Returns false when stopped.
  template <class Fn>
  bool Visit(bool includeInactive, Fn&& fn) const {
    if (!includeInactive && !activeInScene_) return true;
    if (!fn(*this)) return false;
    for (const Object* child : children_) {
      if (!child->Visit(includeInactive, fn)) return false;
    }
    return true;
  }
  void SetSceneRecursive(Scene* scene);
  void TransformChanged() {
    ++transformChanges_;
    if (moveWatch_ >= 0) movesTo_->push_back(moveWatch_);
  }

  // What the per-frame walks over many objects read (a snake's links, the colliders that moved) comes
  // first, so it shares the object's first cache line or two.
  Object* parent_ = nullptr;
  Vec3 localPosition_{};
  bool activeSelf_ = true;
  bool activeInScene_ = false;
  bool pendingDestroy_ = false;
  // Set by the 2D world while a collider's pose depends on this object's transform: its moves are
  // reported there, so a step reads only what moved instead of every collider.
  int moveWatch_ = -1;
  std::vector<int>* movesTo_ = nullptr;  // the 2D world's list of watches written, while watched
  std::uint64_t transformChanges_ = 0;
  Quat localRotation_{};
  Vec3 localScale_{1, 1, 1};
  Engine* engine_;
  Scene* scene_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
  std::vector<Object*> children_;
  std::string name_;
  std::size_t slot_ = 0;  // index in the engine's object store
};

namespace detail {
// Takes `o` off a list of children or of a scene's roots, where it stands once, keeping the order of the
// rest. What leaves is mostly what came last (an effect, an item just made), so the search starts at the
// back: a long snake's thousands of links at the root are not walked for every puff that goes.
inline void Unlist(std::vector<Object*>& list, const Object* o) {
  const auto at = std::find(list.rbegin(), list.rend(), o);
  if (at != list.rend()) list.erase(std::next(at).base());
}
}  // namespace detail

}  // namespace host
