// Short time slices: the asking thread gets the kernel's shortest slice and
// keeps its nice level; threads it starts afterwards get the default. Skipped
// where the kernel shows no slice, refuses, or does not honour custom ones.
#include "platform/engine/time_slices.hpp"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace engine {
namespace {

// The calling thread's slice in nanoseconds, from /proc; -1 when not shown.
long long ThreadSlice() {
  std::ifstream in("/proc/thread-self/sched");
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("se.slice", 0) != 0) continue;
    std::istringstream fields(line.substr(line.find(':') + 1));
    long long ns = -1;
    fields >> ns;
    return ns;
  }
  return -1;
}

TEST(TimeSlices, TheAskingThreadGetsShortSlicesAndItsChildrenTheDefault) {
  // On a thread of its own, so that the test runner's thread keeps what it had.
  std::thread([] {
    const long long before = ThreadSlice();
    if (before < 0) GTEST_SKIP() << "the kernel shows no slice";
    setpriority(PRIO_PROCESS, 0, 3);
    if (!RequestShortTimeSlices()) GTEST_SKIP() << "the kernel refused: " << std::strerror(errno);
    const long long after = ThreadSlice();
    if (after == before && before != kShortSliceMicros * 1000) GTEST_SKIP() << "custom slices are not honoured";
    EXPECT_EQ(after, kShortSliceMicros * 1000);
    EXPECT_EQ(getpriority(PRIO_PROCESS, 0), 3) << "the nice level stays";
    long long child = -1;
    std::thread([&child] { child = ThreadSlice(); }).join();
    EXPECT_EQ(child, before) << "a thread started afterwards gets the default";
  }).join();
}

}  // namespace
}  // namespace engine
