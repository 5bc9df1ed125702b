/*
 * Reads integers by hand, suspends a routine until a real-time deadline and converts the system
 * clock to two UTC scales.
 */
#include "net/startup/StartupUtil.h"

#include <limits>

namespace vyk::quillon::startup {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// Ticks between 0001-01-01 and 1970-01-01.
constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;

}  // namespace

std::optional<int32_t> ParseInt32(std::string_view pText) {
  while (!pText.empty() && IsBlank(pText.front())) pText.remove_prefix(1);
  while (!pText.empty() && IsBlank(pText.back())) pText.remove_suffix(1);
  bool negative = false;
  // Only one sign is taken: "+-5" fails at the '-' in the digit loop, and a lone "-" leaves
  // nothing and is refused.
  if (!pText.empty() && (pText.front() == '+' || pText.front() == '-')) {
    negative = pText.front() == '-';
    pText.remove_prefix(1);
  }
  if (pText.empty()) return std::nullopt;
  int64_t value = 0;
  for (const char c : pText) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
    // Checked at each digit, so a long input stops before the 64-bit value can overflow. One above
    // the maximum passes here because "-2147483648" builds 2147483648 before it is negated;
    // without the minus, the final range test refuses it.
    if (value > static_cast<int64_t>(std::numeric_limits<int32_t>::max()) + 1) return std::nullopt;
  }
  if (negative) value = -value;
  if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max()) return std::nullopt;
  return static_cast<int32_t>(value);
}

// The suspended routine keeps a reference to pTime, so the time source must outlive it.
engine::Routine WaitRealSeconds(library::ITime& pTime, float pSeconds) {
  const float until = pTime.RealTime() + pSeconds;
  do {
    co_yield nullptr;
  } while (pTime.RealTime() < until);
}

int64_t UtcNowEpochMilliseconds() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

int64_t UtcNowTicks() {
  using Ticks = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;
  // The clock counts from 1970, so one second after that gives 10,000,000 +
  // 621,355,968,000,000,000 = 621,355,968,010,000,000.
  return std::chrono::duration_cast<Ticks>(std::chrono::system_clock::now().time_since_epoch()).count() +
         kUnixEpochTicks;
}

}  // namespace vyk::quillon::startup
