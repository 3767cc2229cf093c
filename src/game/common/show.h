#pragma once

#include "host/object.h"
#include "host/ref.h"

namespace Tidewell::Snake {

// Shows or hides what the reference names. A view that is gone (its scene unloaded, or never authored)
// is no error: there is nothing to show.
inline void Show(const host::Ref<host::Object>& view, bool shown) {
  if (host::Object* o = view.Get()) o->SetActive(shown);
}

}  // namespace Tidewell::Snake
