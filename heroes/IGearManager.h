#pragma once
// IGearManager: the gear service's two requests, as windows and named actions reach them.
//
//   UpgradeGear(uid, junk id -> count)  no task (null) for a piece the player does not own;
//                                       else a task that fails on an error reply and otherwise
//                                       ends with an empty list of obtainables.
//   BreakDownGear(uids)                 no task when any piece is not owned (an empty list
//                                       passes); else a task of the obtainables received, which
//                                       fails on an error reply or a reply of another type (-1).
//
// Main thread only.

#include "logic/actions/IGearBreakdown.h"
#include "logic/actions/IGearUpgrades.h"

namespace vyk::quillon {

class IGearManager : public IGearUpgrades, public IGearBreakdown {};

}  // namespace vyk::quillon
