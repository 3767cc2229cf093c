#pragma once

#include <filesystem>

#include "content/content_data.h"
#include "host/log.h"

namespace Tidewell::Content {

// Reads and checks every data file under `dataDir`. On the first fault it logs one error line naming the
// file, the record and the field, leaves `out` as it was and returns false: the game must not start on
// content that is only partly valid. Content without a record the game looks up by name is refused the
// same way, with a line naming the file and the missing name.
bool LoadGameContent(const std::filesystem::path& dataDir, ContentData& out, host::Log& log);

}  // namespace Tidewell::Content
