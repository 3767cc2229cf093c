// The whole store through its files: any bytes in prefs.dat give either the values they hold or one
// error line with the file kept aside byte for byte and a store from defaults; a save then reads back.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "host/log.h"
#include "host/prefs.h"

namespace {

namespace fs = std::filesystem;

const fs::path& Folder() {
  static const fs::path folder = [] {
    fs::path f = fs::temp_directory_path() / ("tidewell-fuzz-store-" + std::to_string(::getpid()));
    fs::create_directories(f);
    // Gone with the process, whichever way libFuzzer ends it short of a crash.
    std::atexit([] {
      std::error_code ec;
      fs::remove_all(Folder(), ec);
    });
    return f;
  }();
  return folder;
}

std::string Read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Names the broken promise before the crash, so a saved input explains itself.
void Check(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "prefs store fuzz: %s\n", what);
  std::abort();
}
#define CHECK(x) Check(x, #x)

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fs::path& folder = Folder();
  for (const fs::directory_entry& e : fs::directory_iterator(folder))
    fs::remove_all(e.path());
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  std::ofstream(folder / "prefs.dat", std::ios::binary) << bytes;
  host::Prefs::Values expected;
  const bool valid = host::Prefs::ParseBytes(bytes, expected).empty();

  host::Log log;
  log.SetEcho(false);
  {
    host::Prefs store(log, folder);
    CHECK(log.Lines().size() == (valid ? 0u : 1u));
    if (!valid) {
      CHECK(!fs::exists(store.File()));
      CHECK(Read(folder / "prefs.dat.broken-1") == bytes);
    }
    // A refused file leaves a store from defaults, not the part that read before the fault.
    for (const auto& [key, value] : expected) {
      if (!valid) {
        CHECK(!store.HasKey(key));
      } else if (const int* i = std::get_if<int>(&value)) {
        CHECK(store.GetInt(key, ~*i) == *i);
      } else {
        CHECK(store.GetString(key, std::string(1, '\0') + "absent") == std::get<std::string>(value));
      }
    }
    store.SetInt("fuzz", static_cast<int>(size));
    store.SetString("fuzz text", bytes.substr(0, 64));
    CHECK(store.Flush());
  }
  host::Prefs again(log, folder);
  CHECK(again.GetInt("fuzz", -1) == static_cast<int>(size));
  CHECK(again.GetString("fuzz text") == bytes.substr(0, 64));
  CHECK(log.Lines().size() == (valid ? 0u : 1u));
  return 0;
}
