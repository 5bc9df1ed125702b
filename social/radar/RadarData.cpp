/*
 * Fixes a countdown's end at construction, so later reads just subtract the clock.
 */
#include "social/radar/RadarData.h"

#include <algorithm>

namespace vyk::quillon {

// Only pTime's address is kept, so the clock must outlive the record and its copies.
RadarTimeData::RadarTimeData(float pTotalTime, float pTimeRemaining, RadarTimeType pType, library::ITime& pTime)
    : TotalTime(pTotalTime),
      EndTimestamp(pTime.RealTime() + pTimeRemaining),
      TimePrefixTextID(GameTextID::GetRadarTimePrefixID(pType)),
      time(&pTime) {}

float RadarTimeData::GetCurrentRemainingTime() const { return std::max(0.0f, EndTimestamp - GetCurrentTime()); }

}  // namespace vyk::quillon
