/*
 * Runs an event's action when its condition accepts the offered result, and keeps events in one
 * process-wide map under the name each had when added.
 */
#include "core/ConditionEvents.h"

#include "core/CollectionErrors.h"

namespace vyk::library {

void EventBase::Check(const Value& pResult) {
  if (!conditionExpression || !actionProvider) return;
  if (conditionExpression->ReachCondition(pResult)) actionProvider->PerformAction();
}

EventManager& EventManager::Instance() {
  static EventManager manager;
  return manager;
}

void EventManager::AddEvent(std::shared_ptr<EventBase> pEvent) {
  if (!pEvent) throw ArgumentError("Value cannot be null. (Parameter 'event')");
  if (pEvent->Name().empty()) throw ArgumentError("Value cannot be null. (Parameter 'key')");
  // emplace leaves the first event in place on a duplicate; a later SetName does not change the
  // key.
  if (!events.emplace(pEvent->Name(), pEvent).second) {
    throw ArgumentError("An item with the same key has already been added. Key: " + pEvent->Name());
  }
}

const std::shared_ptr<EventBase>& EventManager::GetEvent(const std::string& pName) const {
  auto it = events.find(pName);
  if (it == events.end()) throw KeyNotFoundError("The given key '" + pName + "' was not present in the dictionary.");
  // This reference points into the map: it survives later additions but not Clear.
  return it->second;
}

}  // namespace vyk::library
