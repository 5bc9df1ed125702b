#pragma once
// Ordinary and warning log lines exist only in developer builds (VYK_DEBUG); the shipped
// configuration compiles them out, while error lines are written in every build. A check on
// such a line expects it in a developer build and expects no such line in the shipped one, so
// the check still runs there (beside the checks of state that hold in both):
//
//   EXPECT_EQ(log.CountContaining("is depreciated"), ::vyk::testing::DevLines(1u));

#include <cstddef>

namespace vyk::testing {

#if defined(VYK_DEBUG)
inline constexpr bool kWritesOrdinaryLines = true;
#else
inline constexpr bool kWritesOrdinaryLines = false;
#endif

// How many times an ordinary or warning line is written where it is written pCount times in a
// developer build.
constexpr size_t DevLines(size_t pCount) { return kWritesOrdinaryLines ? pCount : 0; }

}  // namespace vyk::testing
