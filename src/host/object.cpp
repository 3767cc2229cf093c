/*
 * Keeps a tree of named nodes whose stored transform is local, so world values are worked out on
 * request by walking up the parents. Relinking goes through SetParent, which keeps three things in
 * step: the sibling lists (a parent's children or the scene's roots), the scene pointer of the
 * subtree, and the active state, which the engine refreshes. Transform setters end in
 * TransformChanged, which raises the change counter and reports to a watcher if there is one.
 */
#include "host/object.h"

#include <algorithm>

#include "host/engine.h"
#include "host/physics2d.h"

namespace host {

Object::Object(Engine& engine, std::string name) : engine_(&engine), name_(std::move(name)) {}
Object::~Object() = default;

Object* Object::Child(int index) const {
  if (index < 0 || index >= ChildCount()) return nullptr;
  return children_[static_cast<std::size_t>(index)];
}

bool Object::IsChildOf(const Object& ancestor) const {
  // Starts at the object itself, so SetParent also refuses to make an object its own parent.
  for (const Object* o = this; o; o = o->parent_) {
    if (o == &ancestor) return true;
  }
  return false;
}

Object& Object::CreateChild(std::string name) {
  return engine_->CreateObject(std::move(name), this);
}

Object* Object::FindChild(const std::string& name) const {
  for (Object* c : children_) {
    if (c->name_ == name) return c;
  }
  return nullptr;
}

bool Object::SetParent(Object* parent, bool keepWorld) {
  if (parent == parent_) return true;
  if (parent && parent->IsChildOf(*this)) {
    engine_->GetLog().Error("SetParent refused: \"" + parent->name_ + "\" is inside \"" + name_ + "\"");
    return false;
  }
  // Read before relinking, since these walk the old parents.
  const Vec3 worldPos = Position();
  const Quat worldRot = Rotation();
  const Vec3 worldScale = LossyScale();
  TransformChanged();

  if (parent_) {
    detail::Unlist(parent_->children_, this);
  } else if (scene_) {
    detail::Unlist(scene_->roots_, this);
  }
  parent_ = parent;
  if (parent_) {
    parent_->children_.push_back(this);
    // The whole subtree follows the parent into its scene; an object moved to the root keeps the
    // scene it had.
    if (parent_->scene_ != scene_) SetSceneRecursive(parent_->scene_);
    // Joining a parent already being destroyed dooms this object too.
    if (parent_->pendingDestroy_ && !pendingDestroy_) engine_->Destroy(*this);
  } else if (scene_) {
    scene_->roots_.push_back(this);
  }

  if (keepWorld) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    const Vec3 ps = parent_ ? parent_->LossyScale() : Vec3{1, 1, 1};
    // A parent scale of 0 can't be divided out, so the world value is kept as the local one.
    // Otherwise world 6 under parent 2 gives local 3.
    auto div = [](float a, float b) { return b != 0 ? a / b : a; };
    localScale_ = {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)};
  }
  // A root counts as having an active parent only while its scene is loaded.
  const bool parentActive = parent_ ? parent_->activeInScene_ : (scene_ && scene_->loaded_);
  engine_->RefreshActive(*this, parentActive);
  return true;
}

void Object::SetSceneRecursive(Scene* scene) {
  scene_ = scene;
  for (Object* c : children_)
    c->SetSceneRecursive(scene);
}

int Object::SiblingIndex() const {
  const std::vector<Object*>* list = parent_ ? &parent_->children_ : (scene_ ? &scene_->roots_ : nullptr);
  if (!list) return 0;
  auto it = std::find(list->begin(), list->end(), this);
  return static_cast<int>(it - list->begin());
}

void Object::SetSiblingIndex(int index) {
  std::vector<Object*>* list = parent_ ? &parent_->children_ : (scene_ ? &scene_->roots_ : nullptr);
  if (!list) return;
  detail::Unlist(*list, this);
  // The object is already out of the list, so the index is its final place: moving A in [A, B, C]
  // to 5 clamps to 2 and gives [B, C, A].
  index = std::clamp(index, 0, static_cast<int>(list->size()));
  list->insert(list->begin() + index, this);
}

void Object::SetAsLastSibling() {
  // Relies on the clamp to turn a huge index into the end of the list.
  SetSiblingIndex(1 << 30);
}

void Object::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  const bool parentActive = parent_ ? parent_->activeInScene_ : (scene_ && scene_->loaded_);
  engine_->RefreshActive(*this, parentActive);
}

void Object::Destroy() {
  engine_->Destroy(*this);
}

Vec3 Object::Position() const {
  return parent_ ? parent_->GetWorldFrame().TransformPoint(localPosition_) : localPosition_;
}

WorldFrame Object::GetWorldFrame() const {
  if (!parent_) return {localPosition_, localRotation_, localScale_};
  const WorldFrame p = parent_->GetWorldFrame();
  return {p.TransformPoint(localPosition_), p.rotation * localRotation_, Vec3::Scale(p.scale, localScale_)};
}

void Object::SetPosition(Vec3 world) {
  // On an axis where the parent's world scale is 0 the local coordinate becomes 0.
  localPosition_ = parent_ ? parent_->InverseTransformPoint(world) : world;
  TransformChanged();
}

Quat Object::Rotation() const {
  return parent_ ? parent_->Rotation() * localRotation_ : localRotation_;
}

void Object::SetRotation(Quat world) {
  localRotation_ = parent_ ? (parent_->Rotation().Inverse() * world).Normalized() : world;
  TransformChanged();
}

Vec3 Object::LossyScale() const {
  return parent_ ? Vec3::Scale(parent_->LossyScale(), localScale_) : localScale_;
}

void Object::Attach(std::unique_ptr<Component> component, bool ticks, bool lateTicks) {
  Component& c = *component;
  c.object_ = this;
  components_.push_back(std::move(component));
  if (ticks) {
    // The size before the push is the index the component is about to take.
    c.tickSlot_ = static_cast<int>(engine_->ticks_.size());
    engine_->ticks_.push_back(&c);
  }
  if (lateTicks) {
    c.lateSlot_ = static_cast<int>(engine_->lateTicks_.size());
    engine_->lateTicks_.push_back(&c);
  }
  engine_->Sync(c);
}

}  // namespace host
