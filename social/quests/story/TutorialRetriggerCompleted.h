#pragma once
// TutorialRetriggerCompleted: a scene component bound to a control (a button's click) that asks
// the game scripts to run a tutorial the player has already completed once more. It sends the
// global script event "retrigger_completed_tutorial" with the tutorial's name as its one
// parameter, through the scripting manager of the service container at each call (none: nothing
// happens); the scripts decide what to run.
//
// Main thread only.

#include <string>

#include "platform/engine/Component.h"

namespace vyk::quillon {

class TutorialRetriggerCompleted final : public engine::Cloneable<TutorialRetriggerCompleted> {
 public:
  static constexpr const char* RETRIGGER_EVENT = "retrigger_completed_tutorial";

  // The tutorial to run again (set in the scene).
  std::string tutorialName = "Please enter a Tutorial name";

  void RetriggerTutorial();
};

}  // namespace vyk::quillon
