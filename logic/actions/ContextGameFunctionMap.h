#pragma once
// ContextGameFunctionMap<T>: a named-action table whose context actions receive a context object
// (a T*, may be null) given with each call, beside the plain actions of GameFunctionMap.
// ValueGameFunctionMap<T1,T2>: a table whose actions return a value (context actions receive a
// T1*); its own plain map replaces the general one, which it never fills, and an unknown name
// answers T2{} (no task for a task pointer).
//
// Guarantees (beyond those of GameFunctionMap):
//   - Call stores the context before it parses the reference, and it stays stored after the call.
//   - The context map is consulted first: a context action hides a plain action of its name; a
//     name only the plain map holds runs the plain action (and the context still changes).
//   - GetFunctionNames lists the plain names, then the context names, each in registration order.
//
// Main thread only.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "logic/actions/GameFunctionMap.h"

namespace vyk::quillon {

template <class T>
class ContextGameFunctionMap : public GameFunctionMap {
 public:
  using ContextAction = std::function<void(T*)>;

  void Call(const std::string& pFunctionReference, T* pContext) {
    context = pContext;
    const std::string name = ProcessFunctionRef(pFunctionReference);
    if (registeredContextFunctionMap.contains(name)) {
      RunContextFunction(name);
    } else {
      RunNoContextFunction(name);
    }
  }
  using GameFunctionMap::Call;

  void RunContextFunction(const std::string& pFunctionName) {
    const auto found = registeredContextFunctionMap.find(pFunctionName);
    if (found == registeredContextFunctionMap.end()) return;
    const ContextAction action = found->second;  // the map must not change under a running action
    action(context);
  }

  std::vector<std::string> GetFunctionNames() override {
    std::vector<std::string> names = GameFunctionMap::GetFunctionNames();
    for (const auto& entry : registeredContextFunctionMap) names.push_back(entry.first);
    return names;
  }

  T* Context() const { return context; }

 protected:
  void AddContextFunction(const std::string& pName, ContextAction pAction) {
    AddAction(registeredContextFunctionMap, pName, std::move(pAction));
  }

  T* context = nullptr;
  library::OrderedMap<std::string, ContextAction> registeredContextFunctionMap;
};

template <class T1, class T2>
class ValueGameFunctionMap : public GameFunctionMap {
 public:
  using ValueAction = std::function<T2()>;
  using ContextValueAction = std::function<T2(T1*)>;
  // The plain table's calls stay reachable beside the value call.
  using GameFunctionMap::Call;

  T2 Call(const std::string& pFunctionReference, T1* pContext) {
    context = pContext;
    const std::string name = ProcessFunctionRef(pFunctionReference);
    if (registeredContextFunctionMap.contains(name)) return RunContextFunction(name);
    return RunNoContextFunction(name);
  }

  T2 RunNoContextFunction(const std::string& pFunctionName) {
    const auto found = registeredValueFunctionMap.find(pFunctionName);
    if (found == registeredValueFunctionMap.end()) return T2{};
    const ValueAction action = found->second;
    return action();
  }

  T2 RunContextFunction(const std::string& pFunctionName) {
    const auto found = registeredContextFunctionMap.find(pFunctionName);
    if (found == registeredContextFunctionMap.end()) return T2{};
    const ContextValueAction action = found->second;
    return action(context);
  }

  // The context action registered under the name; empty when there is none.
  ContextValueAction GetFunctionAtKey(const std::string& pKey) const {
    const auto found = registeredContextFunctionMap.find(pKey);
    return found == registeredContextFunctionMap.end() ? ContextValueAction{} : found->second;
  }

  std::vector<std::string> GetFunctionNames() override {
    std::vector<std::string> names;
    for (const auto& entry : registeredValueFunctionMap) names.push_back(entry.first);
    for (const auto& entry : registeredContextFunctionMap) names.push_back(entry.first);
    return names;
  }

  T1* Context() const { return context; }

 protected:
  // A value table keeps no general actions: its own plain map starts empty.
  void RegisterFunctions() override {}
  void AddValueFunction(const std::string& pName, ValueAction pAction) {
    AddAction(registeredValueFunctionMap, pName, std::move(pAction));
  }
  void AddContextFunction(const std::string& pName, ContextValueAction pAction) {
    AddAction(registeredContextFunctionMap, pName, std::move(pAction));
  }

  T1* context = nullptr;
  library::OrderedMap<std::string, ValueAction> registeredValueFunctionMap;
  library::OrderedMap<std::string, ContextValueAction> registeredContextFunctionMap;
};

}  // namespace vyk::quillon
