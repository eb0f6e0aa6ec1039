#pragma once
// Time bounds of tests count the calling thread's CPU time: the bounds are about the work a
// call does, and a machine loaded by other jobs stretches the wall clock several times over.
#include <time.h>

#include <chrono>

namespace NuvTest {

struct TThreadCpuClock {
  using duration = std::chrono::nanoseconds;
  using rep = duration::rep;
  using period = duration::period;
  using time_point = std::chrono::time_point<TThreadCpuClock>;
  static constexpr bool is_steady = true;
  static time_point now() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return time_point(std::chrono::seconds(t.tv_sec) + std::chrono::nanoseconds(t.tv_nsec));
  }
};

}  // namespace NuvTest
