// The store's parser on any bytes: it either refuses them or reads values that write back to exactly
// the same bytes, since the format has one spelling per state.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "host/prefs.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  host::Prefs::Values values;
  if (!host::Prefs::ParseBytes(bytes, values).empty()) return 0;
  const std::string again = host::Prefs::SerializeBytes(values);
  if (again != bytes) std::abort();
  host::Prefs::Values reread;
  if (!host::Prefs::ParseBytes(again, reread).empty() || reread != values) std::abort();
  return 0;
}
