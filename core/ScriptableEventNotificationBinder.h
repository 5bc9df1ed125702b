#pragma once
// ScriptableEventNotificationBinder: the scene component that pairs notification key names with
// scriptable events, so that every notification of that name and of the event's parameter
// types raises the event with the notification's values.
//
// At start it binds each pair that has an event and a non-empty key name through the bus's
// "AddListenerAction" (ScriptableEventParamBase::InvokeWithRaiseEventAsParam with the key name
// at index 0 and the raise callback at index 1). When it is destroyed it removes the same
// listeners again, so a binder that is gone raises nothing. Without a bus it binds nothing.
//
// A copy (Instantiate of a template holding it) takes the pairs, never the listeners of the
// original: it binds its own pairs when it starts, and its destruction leaves the original's
// listeners in place.
//
// Main thread only (engine callbacks).

#include <memory>
#include <string>
#include <vector>

#include "core/NotificationCenter.h"
#include "core/ScriptableEvent.h"
#include "platform/engine/Component.h"

namespace vyk::library {

class ScriptableEventNotificationBinder : public engine::Cloneable<ScriptableEventNotificationBinder> {
 public:
  ScriptableEventNotificationBinder() = default;
  ScriptableEventNotificationBinder(const ScriptableEventNotificationBinder& pOther) : Cloneable(pOther), pairs(pOther.pairs) {}

  struct Pair {
    // A notification key's bare name (the editor offers a key picker for it).
    std::string keyName;
    std::shared_ptr<ScriptableEventParamBase> event;
  };

  std::vector<Pair> pairs;

  // The pairs bound at start (and removed again at destruction).
  const std::vector<Pair>& BoundPairs() const { return bound; }

  std::string_view DebugFilter() const override { return DebugFilterConsts::NOTIFICATION; }

 protected:
  void Start() override { Apply("AddListenerAction", bound = pairs); }
  void OnDestroy() override {
    try {
      Apply("RemoveListenerAction", bound);
    } catch (const std::logic_error&) {
      // The bus went first (teardown): its listeners are gone with it.
    }
    bound.clear();
  }

 private:
  static void Apply(std::string_view pMethod, const std::vector<Pair>& pPairs) {
    auto center = NotificationCenter::Instance();
    if (!center) return;
    for (const Pair& pair : pPairs) {
      if (!pair.event || pair.keyName.empty()) continue;
      std::vector<std::any> args{pair.keyName, std::any()};
      pair.event->InvokeWithRaiseEventAsParam(*center, pMethod, 1, &args);
    }
  }

  std::vector<Pair> bound;
};

}  // namespace vyk::library
