#pragma once
// RelativeTime: a time or a duration in signed 64-bit milliseconds. On the wire it is a JSON
// integer of milliseconds; any other token (a float, a string, null) fails the message.

#include <compare>
#include <cstdint>
#include <functional>

namespace vyk::quillon::network {

struct RelativeTime {
  int64_t Milliseconds = 0;

  constexpr RelativeTime() = default;
  // From milliseconds (also the implicit conversion from an integer).
  constexpr RelativeTime(int64_t pMilliseconds) : Milliseconds(pMilliseconds) {}  // NOLINT
  constexpr RelativeTime(int32_t pMilliseconds) : Milliseconds(pMilliseconds) {}  // NOLINT
  // From seconds; the milliseconds are truncated toward zero.
  static RelativeTime FromSeconds(float pSeconds) {
    return RelativeTime(static_cast<int64_t>(static_cast<double>(pSeconds) * 1000.0));
  }

  // Whole seconds plus the remaining milliseconds / 1000, each converted on its own.
  float Seconds() const {
    return static_cast<float>(Milliseconds / 1000) + static_cast<float>(Milliseconds % 1000) / 1000.0f;
  }

  static constexpr RelativeTime Zero() { return RelativeTime(int64_t{0}); }

  friend constexpr bool operator==(RelativeTime a, RelativeTime b) { return a.Milliseconds == b.Milliseconds; }
  friend constexpr auto operator<=>(RelativeTime a, RelativeTime b) { return a.Milliseconds <=> b.Milliseconds; }

  // The exclusive-or of the low and the high 32 bits.
  int32_t GetHashCode() const {
    const auto bits = static_cast<uint64_t>(Milliseconds);
    return static_cast<int32_t>(static_cast<uint32_t>(bits) ^ static_cast<uint32_t>(bits >> 32));
  }
};

}  // namespace vyk::quillon::network

template <>
struct std::hash<vyk::quillon::network::RelativeTime> {
  size_t operator()(vyk::quillon::network::RelativeTime pValue) const noexcept {
    return static_cast<size_t>(static_cast<uint32_t>(pValue.GetHashCode()));
  }
};
