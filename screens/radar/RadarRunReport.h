#pragma once
// RadarRunReport: what a developer run (--context map) shows of the radar. Once the map context
// runs and the views around the base have arrived, it opens the radar window on the base cell and
// logs, under "Radar", the markers per kind and the lengths of the three deployment lists:
//   Radar: opened on [010,012]: markers own base 1, bases 5, marches 4, encampments 0, rallies 0,
//   resources 5, raiders 2, wonder 1; lists own 2, ally 1, enemy 2.
//
// Main thread only.

#include <memory>
#include <string>

#include "platform/engine/Routine.h"

namespace vyk::library {
class IDataCenter;
}

namespace vyk::quillon {

class IWindowUIManager;
class RadarUI;

struct RadarRunReport {
  static constexpr const char* LOG_FILTER = "Radar";
  // The log line of an open radar window.
  static std::string Describe(const RadarUI& pWindow);
  // Waits (at most pMaxFrames frames) for the map context and its views, opens the radar on the
  // base cell, waits for the window and logs it; logs a warning when either never comes.
  static engine::Routine OpenOnBaseOnceMapped(std::shared_ptr<library::IDataCenter> pDataCenter,
                                              std::shared_ptr<IWindowUIManager> pWindows, int pMaxFrames);
};

}  // namespace vyk::quillon
