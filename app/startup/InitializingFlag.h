#pragma once
// InitializingFlag and ResettingFlags: the flag sets of the start-up and reset declarations
// (app/startup/InitializingMethodAttribute.h, app/ResettingMethodAttribute.h).
//
// InitializingFlag, when a declaration becomes a job (app/startup/InitializationUtil.h):
//   DependOnData 1                     adds the dependency GAME_DATA_LOADED
//   DependOnUpdate 2                   adds LIVE_GAME_UP_TO_DATE
//   BlockLoadingScreen 4               the job is blocking: ALL_LOADING_LEVELS_COMPLETE waits for it
//   ForceIgnoreLiveUpdate 8            the job does NOT get LIVE_UPDATE_ARTIFICIAL_DEPENDENCY
//   WaitForAppUpdateAndMaintenance 16  adds APP_AND_MAINTENANCE_UP_TO_DATE
//   RegularManager 19 = 1 + 2 + 16, BlockingManager 23 = 1 + 2 + 4 + 16
//
// ResettingFlags: SessionReset 1 (restart and shutdown run it), GameReset 2 (the halt for a
// game update runs it), AnyReset 3 (both).

#include <cstdint>

namespace vyk::quillon {

enum class InitializingFlag : int32_t {
  Nothing = 0,
  DependOnData = 1,
  DependOnUpdate = 2,
  BlockLoadingScreen = 4,
  ForceIgnoreLiveUpdate = 8,
  WaitForAppUpdateAndMaintenance = 16,
  RegularManager = 19,
  BlockingManager = 23,
};

enum class ResettingFlags : int32_t {
  SessionReset = 1,
  GameReset = 2,
  AnyReset = 3,
};

constexpr InitializingFlag operator|(InitializingFlag a, InitializingFlag b) {
  return static_cast<InitializingFlag>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}
constexpr InitializingFlag operator&(InitializingFlag a, InitializingFlag b) {
  return static_cast<InitializingFlag>(static_cast<int32_t>(a) & static_cast<int32_t>(b));
}
constexpr ResettingFlags operator|(ResettingFlags a, ResettingFlags b) {
  return static_cast<ResettingFlags>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}
constexpr ResettingFlags operator&(ResettingFlags a, ResettingFlags b) {
  return static_cast<ResettingFlags>(static_cast<int32_t>(a) & static_cast<int32_t>(b));
}

// True when every bit of pFlag is set in pFlags.
constexpr bool HasFlag(InitializingFlag pFlags, InitializingFlag pFlag) {
  return (static_cast<int32_t>(pFlags) & static_cast<int32_t>(pFlag)) == static_cast<int32_t>(pFlag);
}
constexpr bool HasFlag(ResettingFlags pFlags, ResettingFlags pFlag) {
  return (static_cast<int32_t>(pFlags) & static_cast<int32_t>(pFlag)) == static_cast<int32_t>(pFlag);
}

}  // namespace vyk::quillon
