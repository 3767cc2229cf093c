#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "content/load_content.h"

namespace sim_tests {

// The shipped records, loaded once per test program.
inline std::shared_ptr<const Tidewell::Content::ContentData> Shipped() {
  static const auto data = [] {
    auto d = std::make_shared<Tidewell::Content::ContentData>();
    host::Log log;
    EXPECT_TRUE(Tidewell::Content::LoadGameContent(TIDEWELL_CONTENT_DIR, *d, log));
    return d;
  }();
  return data;
}

}  // namespace sim_tests
