// The shipped content records, loaded once for the whole runner test program.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "content/load_content.h"
#include "host/log.h"

namespace sim_testing {

// The shipped records, loaded once for the program.
inline std::shared_ptr<const Tidewell::Content::ContentData> Shipped() {
  static const auto data = [] {
    auto d = std::make_shared<Tidewell::Content::ContentData>();
    host::Log log;
    EXPECT_TRUE(Tidewell::Content::LoadGameContent(TIDEWELL_CONTENT_DIR, *d, log));
    return d;
  }();
  return data;
}

}  // namespace sim_testing
