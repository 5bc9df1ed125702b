#pragma once
// InactivePlayerData: per player level, after how many days without play a player counts as
// inactive and how many attacks an inactive player's base takes before it is moved away.

#include <cstdint>

namespace vyk::quillon::data {

struct InactivePlayerData {
  InactivePlayerData(int32_t pPlayerLevel, int32_t pDaysUntilInactive, int32_t pTimesAttackedUntilTeleported)
      : PlayerLevel(pPlayerLevel),
        DaysUntilInactive(pDaysUntilInactive),
        TimesAttackedUntilTeleported(pTimesAttackedUntilTeleported) {}

  int32_t PlayerLevel = 0;
  int32_t DaysUntilInactive = 0;
  int32_t TimesAttackedUntilTeleported = 0;
};

}  // namespace vyk::quillon::data
