#pragma once

#include "host/object.h"

namespace Tidewell::Content {

// The map's moving things over its picture: glints on the river, a mill wheel at its bank, flags on the
// beach and gulls over the water. Pictures only; they take no press, so the map scrolls through them.
void AddMapProps(host::Object& picture);

}  // namespace Tidewell::Content
