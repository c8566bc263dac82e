#include "platform/engine/time_slices.hpp"

#if defined(__linux__)
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#endif

namespace engine {

#if defined(__linux__) && defined(SYS_sched_setattr)
namespace {
// The kernel's struct sched_attr (glibc 2.36 has no wrapper for it).
struct SchedAttr {
  std::uint32_t size;
  std::uint32_t sched_policy;
  std::uint64_t sched_flags;
  std::int32_t sched_nice;
  std::uint32_t sched_priority;
  std::uint64_t sched_runtime;  // for the fair policies: the slice asked for, in nanoseconds
  std::uint64_t sched_deadline;
  std::uint64_t sched_period;
  std::uint32_t sched_util_min;
  std::uint32_t sched_util_max;
};
constexpr std::uint64_t kResetOnFork = 0x01;  // SCHED_FLAG_RESET_ON_FORK
constexpr std::uint32_t kSchedOther = 0;
}  // namespace

bool RequestShortTimeSlices() {
  errno = 0;
  const int nice = getpriority(PRIO_PROCESS, 0);  // this thread's
  if (errno != 0) return false;
  if (syscall(SYS_sched_getscheduler, 0) != kSchedOther) return false;  // real-time or batch threads keep theirs
  SchedAttr attr{};
  attr.size = sizeof attr;
  attr.sched_policy = kSchedOther;
  attr.sched_flags = kResetOnFork;
  attr.sched_nice = nice;
  attr.sched_runtime = static_cast<std::uint64_t>(kShortSliceMicros) * 1000;
  return syscall(SYS_sched_setattr, 0, &attr, 0) == 0;
}
#else
bool RequestShortTimeSlices() { return false; }
#endif

}  // namespace engine
