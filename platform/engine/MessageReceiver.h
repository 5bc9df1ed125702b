#pragma once
// MessageReceiver and SendMessageToObject: calling a method by name on the components of an
// object, for code that names the method in data (scripts).
//
// Only names a component has registered on its object's MessageReceiver are called; nothing is
// looked up by reflection, so a script can reach no other method. A name nobody registered is no
// error. Handlers run in the order they were registered; a copy of the object starts with none.
//
// Main thread only.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace vyk::engine {

class MessageReceiver final : public Cloneable<MessageReceiver> {
 public:
  MessageReceiver() = default;
  // A copy (Instantiate) starts with no handlers: they belong to the components that registered.
  MessageReceiver(const MessageReceiver& pOther) : Cloneable<MessageReceiver>(pOther) {}

  void Register(std::string pMethodName, std::function<void()> pHandler) {
    handlers.emplace_back(std::move(pMethodName), std::move(pHandler));
  }
  // Calls every handler registered under the name; false when there is none.
  bool Receive(const std::string& pMethodName) {
    bool any = false;
    const auto snapshot = handlers;
    for (const auto& [name, handler] : snapshot) {
      if (name != pMethodName || !handler) continue;
      handler();
      any = true;
    }
    return any;
  }

 private:
  std::vector<std::pair<std::string, std::function<void()>>> handlers;
};

// Calls the method registered under the name on the object's receivers; false when none has it.
inline bool SendMessageToObject(GameObject* pObject, const std::string& pMethodName) {
  if (pObject == nullptr) return false;
  bool any = false;
  for (MessageReceiver* receiver : pObject->GetComponents<MessageReceiver>()) any = receiver->Receive(pMethodName) || any;
  return any;
}

}  // namespace vyk::engine
