#pragma once
// Condition-action events: named events that pair a condition with an action.
//
// Offering a result to an event (Check) runs its action when its condition
// accepts the result. EventManager keeps events by name. The framework is
// interfaces and abstract bases only; clients supply concrete conditions,
// actions and events. It is separate from the notification bus. Main thread only.
//
//   auto event = std::make_shared<MyEvent>();
//   event->SetName("quest.done");
//   EventManager::Instance().AddEvent(event);
//   EventManager::Instance().GetEvent("quest.done")->Check(Value(3));

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/Value.h"

namespace vyk::library {

class IConditionExpression {
 public:
  virtual ~IConditionExpression() = default;
  virtual bool ReachCondition(const Value& pResult) = 0;
};

class IActionProvider {
 public:
  virtual ~IActionProvider() = default;
  virtual void PerformAction() = 0;
};

template <typename T>
class ConfigAccessor {
 public:
  virtual ~ConfigAccessor() = default;
  const T& ConfigData() const { return configData; }
  void SetConfigData(T pConfig) { configData = std::move(pConfig); }
  void SetConfig(T pConfig) { configData = std::move(pConfig); }

 private:
  T configData{};
};

// The key, parameters and configuration record of a concrete action; the
// concrete action also implements IActionProvider.
template <typename T>
class ActionProviderBase : public ConfigAccessor<T> {
 public:
  const std::string& Key() const { return key; }
  const std::vector<std::string>& Parameters() const { return parameters; }
  void SetKey(std::string pKey) { key = std::move(pKey); }
  void SetParameters(std::vector<std::string> pParameters) { parameters = std::move(pParameters); }

 private:
  std::string key;
  std::vector<std::string> parameters;
};

class EventBase {
 public:
  virtual ~EventBase() = default;

  const std::string& Name() const { return name; }
  const std::shared_ptr<IConditionExpression>& ConditionExpression() const { return conditionExpression; }
  const std::shared_ptr<IActionProvider>& ActionProvider() const { return actionProvider; }
  void SetName(std::string pName) { name = std::move(pName); }
  void SetConditionExpression(std::shared_ptr<IConditionExpression> p) { conditionExpression = std::move(p); }
  void SetActionProvider(std::shared_ptr<IActionProvider> p) { actionProvider = std::move(p); }

  // Runs the action when the condition accepts the result. An event without a
  // condition or an action does nothing (it is not yet wired).
  void Check(const Value& pResult);

 private:
  std::string name;
  std::shared_ptr<IConditionExpression> conditionExpression;
  std::shared_ptr<IActionProvider> actionProvider;
};

class EventManager {
 public:
  static EventManager& Instance();

  // Files the event under its name; a second event of the same name, an event
  // without a name or a missing event is an ArgumentError.
  void AddEvent(std::shared_ptr<EventBase> pEvent);
  // The event filed under the name; an unknown name is a KeyNotFoundError.
  const std::shared_ptr<EventBase>& GetEvent(const std::string& pName) const;

  // Forgets every event (tests and resets).
  void Clear() { events.clear(); }

 private:
  std::unordered_map<std::string, std::shared_ptr<EventBase>> events;
};

}  // namespace vyk::library
