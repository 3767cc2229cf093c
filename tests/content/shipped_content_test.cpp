#include <gtest/gtest.h>

#include "content/load_content.h"

namespace {
TEST(Smoke, Loads) {
  host::Log log;
  log.SetEcho(true);
  Tidewell::Content::ContentData data;
  EXPECT_TRUE(Tidewell::Content::LoadGameContent(TIDEWELL_DATA_DIR, data, log));
}
}  // namespace
