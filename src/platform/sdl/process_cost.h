#pragma once

#include <string>

namespace Tidewell::Platform {

// What the whole process has cost so far, as the kernel and the allocator count it: threads a driver
// starts behind the game's back (a software rasteriser's workers) are counted with the game's own.
struct ProcessCost {
  double cpuSeconds = 0;  // user and system time of every thread
  double peakRssMiB = 0;  // the most resident memory at any moment
  double heapMiB = 0;     // what the allocator hands out now; 0 where it cannot say

  static ProcessCost Now();
};

// Seconds since the process was started, as the kernel counts it (to a clock tick, 1/100 s); negative
// where it cannot say.
double SecondsSinceProcessStart();

// The window's cost over a run: the first frame's delay, the CPU of the frames after it and the
// footprint, for the window's closing log line.
class RunCost {
 public:
  // After each frame has been presented.
  void FrameDone();
  // ", first frame 140 ms after start, CPU 1.6 ms a frame on all threads, peak RSS 74 MiB, heap 51 MiB
  // at most"; empty before two frames, as the CPU is that of the frames after the first.
  std::string Summary() const;

 private:
  long frames_ = 0;
  double firstFrameSeconds_ = -1;
  ProcessCost atFirst_, last_;
  double heapPeakMiB_ = 0;
};

}  // namespace Tidewell::Platform
