#include "host/scene.h"

#include "host/engine.h"

namespace host {

Object& Scene::CreateObject(std::string name) {
  Object& o = engine_->CreateObject(std::move(name));
  // CreateObject puts a root into the scene being built or the active one; this scene asked for it.
  if (o.scene_ != this) {
    detail::Unlist(o.scene_->roots_, &o);
    o.scene_ = this;
    roots_.push_back(&o);
  }
  return o;
}

}  // namespace host
