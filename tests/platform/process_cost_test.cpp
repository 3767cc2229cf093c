// What the window's closing line says the process cost: the start's delay, CPU and memory as counted.
#include <gtest/gtest.h>

#include <regex>
#include <thread>
#include <vector>

#include "platform/sdl/process_cost.h"

namespace {

TEST(ProcessCost, CountsTheTimeSinceStartAndWhatTheProcessHoldsAndSpends) {
  const double started = Tidewell::Platform::SecondsSinceProcessStart();
  EXPECT_GE(started, 0) << "read from /proc/self/stat";
  EXPECT_LT(started, 3600) << "this test program started moments ago";

  const auto before = Tidewell::Platform::ProcessCost::Now();
  // Work on another thread counts too; and memory held shows in the heap.
  std::thread([] {
    volatile double x = 0;
    for (int i = 0; i < 20'000'000; ++i)
      x = x + i * 0.5;
  }).join();
  std::vector<char> held(32u << 20, 1);
  const auto after = Tidewell::Platform::ProcessCost::Now();
  EXPECT_GT(after.cpuSeconds, before.cpuSeconds);
  EXPECT_GE(after.peakRssMiB, 32);
  // The sanitizers' allocator tells glibc's nothing; there the heap is left out.
  if (after.heapMiB > 0) {
    EXPECT_GE(after.heapMiB, before.heapMiB + 31);
  }
  EXPECT_GE(Tidewell::Platform::SecondsSinceProcessStart(), started);
  EXPECT_EQ(held[held.size() - 1], 1);
}

TEST(RunCost, SaysNothingBeforeTwoFramesAndThenEachFigure) {
  Tidewell::Platform::RunCost cost;
  EXPECT_EQ(cost.Summary(), "");
  cost.FrameDone();
  EXPECT_EQ(cost.Summary(), "") << "the CPU is that of the frames after the first";
  cost.FrameDone();
  const std::regex form(
      ", first frame [0-9]+ ms after start, CPU [0-9]+\\.[0-9]{2} ms a frame on all threads, peak RSS [0-9]+ "
      "MiB(, heap [0-9]+ MiB at most)?");
  EXPECT_TRUE(std::regex_match(cost.Summary(), form)) << cost.Summary();
}

}  // namespace
