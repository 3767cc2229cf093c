// host::Format with any pattern and arguments of every kind: it never reads past its arguments and a
// text without braces stands as it is.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>

#include "host/format.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view pattern(reinterpret_cast<const char*>(data), size);
  double number = 0;
  if (size >= sizeof number) std::memcpy(&number, data, sizeof number);
  const std::string text = host::Format(pattern, std::numeric_limits<int>::min(), number,
                                        std::numeric_limits<unsigned long long>::max(), "word",
                                        std::numeric_limits<long long>::min(), -0.5f);
  if (pattern.find_first_of("{}") == std::string_view::npos && text != pattern) std::abort();
  (void)host::Format(pattern);
  return 0;
}
