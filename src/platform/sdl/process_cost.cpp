/*
 * Reads the process's CPU time, memory and age from Linux and the C library, and condenses them
 * into a text for the log. RunCost takes a reading after each frame and keeps the first as the
 * baseline, so start-up work stays out of the CPU figure per frame.
 */
#include "platform/sdl/process_cost.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <sstream>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace Tidewell::Platform {

ProcessCost ProcessCost::Now() {
  ProcessCost cost;
  rusage usage{};
  if (getrusage(RUSAGE_SELF, &usage) == 0) {
    auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    cost.cpuSeconds = seconds(usage.ru_utime) + seconds(usage.ru_stime);
    cost.peakRssMiB = static_cast<double>(usage.ru_maxrss) / 1024.0;  // Linux counts it in KiB
  }
#if defined(__GLIBC__) && (__GLIBC__ > 2 || __GLIBC_MINOR__ >= 33)
  const struct mallinfo2 heap = mallinfo2();
  // Adds the blocks in use in the heap to those malloc mapped separately, which the first number
  // leaves out.
  cost.heapMiB = static_cast<double>(heap.uordblks + heap.hblkhd) / (1024.0 * 1024.0);
#endif
  return cost;
}

// Returns -1 when any of the readings fails.
double SecondsSinceProcessStart() {
  // Field 22 of /proc/self/stat is the start in clock ticks after boot; the command in field 2 may hold
  // spaces, so fields are counted from its closing parenthesis.
  std::ifstream in("/proc/self/stat");
  std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::size_t close = stat.rfind(')');
  timespec now{};
  const long ticks = sysconf(_SC_CLK_TCK);
  if (close == std::string::npos || ticks <= 0 || clock_gettime(CLOCK_BOOTTIME, &now) != 0) return -1;
  std::istringstream fields(stat.substr(close + 1));
  std::string field;
  // The first field after the parenthesis is number 3, so this skips fields 3 to 21 and leaves 22
  // next.
  for (int i = 3; i < 22 && fields >> field; ++i) {
  }
  unsigned long long start = 0;
  if (!(fields >> start)) return -1;
  // Both times count from boot: a start of 5000 ticks at 100 a second is 50 s, so at 50.4 s the
  // process is 0.4 s old.
  return static_cast<double>(now.tv_sec) + now.tv_nsec / 1e9 -
         static_cast<double>(start) / static_cast<double>(ticks);
}

void RunCost::FrameDone() {
  last_ = ProcessCost::Now();
  // Sampled once a frame, so a peak that comes and goes within a frame is not seen.
  heapPeakMiB_ = std::max(heapPeakMiB_, last_.heapMiB);
  if (frames_++ == 0) {
    firstFrameSeconds_ = SecondsSinceProcessStart();
    atFirst_ = last_;
  }
}

// Needs two frames, since the CPU time is spread over those after the first: 0.5 s over 101 frames
// is 5 ms each. Figures that could not be read, a negative start or a zero heap, are left out.
std::string RunCost::Summary() const {
  if (frames_ < 2) return {};
  std::string text;
  char part[96];
  if (firstFrameSeconds_ >= 0) {
    std::snprintf(part, sizeof part, ", first frame %.0f ms after start", firstFrameSeconds_ * 1000.0);
    text += part;
  }
  std::snprintf(part, sizeof part, ", CPU %.2f ms a frame on all threads, peak RSS %.0f MiB",
                (last_.cpuSeconds - atFirst_.cpuSeconds) * 1000.0 / static_cast<double>(frames_ - 1),
                last_.peakRssMiB);
  text += part;
  if (heapPeakMiB_ > 0) {
    std::snprintf(part, sizeof part, ", heap %.0f MiB at most", heapPeakMiB_);
    text += part;
  }
  return text;
}

}  // namespace Tidewell::Platform
