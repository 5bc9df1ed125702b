#include "core/ReentrantLock.h"

#include <cstdlib>

#if defined(__linux__)
#include <linux/membarrier.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace vyk::library {

namespace {

#if defined(__SANITIZE_THREAD__)
constexpr bool kSanitizerAllowsHeavyBarrier = false;
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
constexpr bool kSanitizerAllowsHeavyBarrier = false;
#else
constexpr bool kSanitizerAllowsHeavyBarrier = true;
#endif
#else
constexpr bool kSanitizerAllowsHeavyBarrier = true;
#endif

#if defined(__linux__) && defined(__NR_membarrier)
// The expedited private barrier interrupts only the processors running this process's threads;
// it has to be registered once before its first use.
bool RegisterHeavyBarrier() noexcept {
  const long commands = syscall(__NR_membarrier, MEMBARRIER_CMD_QUERY, 0, 0);
  if (commands < 0 || (commands & MEMBARRIER_CMD_PRIVATE_EXPEDITED) == 0) return false;
  return syscall(__NR_membarrier, MEMBARRIER_CMD_REGISTER_PRIVATE_EXPEDITED, 0, 0) == 0;
}
#else
bool RegisterHeavyBarrier() noexcept { return false; }
#endif

}  // namespace

bool ReentrantLock::HeavyBarrierAvailable() noexcept {
  static const bool available = kSanitizerAllowsHeavyBarrier && RegisterHeavyBarrier();
  return available;
}

void ReentrantLock::HeavyBarrier() noexcept {
#if defined(__linux__) && defined(__NR_membarrier)
  if (syscall(__NR_membarrier, MEMBARRIER_CMD_PRIVATE_EXPEDITED, 0, 0) == 0) return;
#endif
  // Cannot fail once registered; without it the favoured thread's free path would be unsound.
  std::abort();
}

}  // namespace vyk::library
