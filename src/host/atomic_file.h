#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace host {

// Replaces `file` with `bytes` so that a crash at any instant leaves either the old file or the new one,
// never a torn one: the bytes go to `temp` (in the same folder; one left behind by a crash is removed
// first), which is flushed, renamed over `file`, and the folder flushed. The folder is created when
// missing. Returns an empty string on success, else what failed, naming the file; no exception.
std::string WriteFileAtomically(const std::filesystem::path& file, const std::filesystem::path& temp,
                                std::string_view bytes);

}  // namespace host
