#pragma once
// TriggerAshveldScriptingEvent: a scene component that sends one configured global script event
// (its eventName with one parameter, its payload) when the control bound to it in the scene calls
// RetriggerTutorial. The scripting manager is looked up in the service container at that moment;
// without one nothing is sent.
//
// Main thread only.

#include <memory>
#include <string>

#include "platform/engine/Component.h"

namespace vyk::quillon {

class TriggerAshveldScriptingEvent final : public engine::Cloneable<TriggerAshveldScriptingEvent> {
 public:
  std::string eventName;
  std::string payload;

  void RetriggerTutorial();
};

}  // namespace vyk::quillon
