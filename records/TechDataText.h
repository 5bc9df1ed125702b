#pragma once
// The debug texts of a technology and of one of its levels, as the logs and the developer tools
// print them:
//
//   "[TechData] TechName: Mining TechId: 12 TechType: 3 UnlockBuildingCondition: 5 lvl : 2\n"
//   " UnlockTechCondition: 7 lvl : 1\n Levels: " then each level's text and "\n";
//   "[TechLevelData] LevelId: 1 DurationCost:60Power40 ResourceCosts: " then one line per resource.
//
// Each requirement line ends in "\n"; an absent name reads as empty, absent lists add nothing.
// A resource requirement has no text of its own beyond its type's full name.

#include <string>

#include "records/TechDataStorage.h"

namespace vyk::quillon::data {

std::string ToString(const TechData& pTech);
std::string ToString(const TechLevelData& pLevel);

}  // namespace vyk::quillon::data
