#pragma once
// ObjectiveDisplay: the display dictionaries of objectives and rewards that the quest lists bind
// to. ToModelContext(objective):
//   "Context" (the objective row), "description", "progressString" (the package's
//   "LocProgressFormatReference" text, or empty), "progress" (float), "targetAmount" and
//   "currentAmount" (64-bit), "completed", "objectiveRef", "ShowGoto" (the package's value);
// the package is the one named by the row's ParentReference; a null objective gives an empty
// dictionary; a SimObjective also adds "SimObjective".

#include "social/quests/objectives/IObjective.h"
#include "core/Value.h"

namespace vyk::quillon::objectives {

struct ObjectiveDisplay {
  static library::ValueDictionaryPtr ToModelContext(const IObjective* pObjective, const IGameData* pGameData);
};

}  // namespace vyk::quillon::objectives
