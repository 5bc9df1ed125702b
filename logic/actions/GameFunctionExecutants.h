#pragma once
// The action executant components: placed on a scene object (a button, a selectable object, a
// behaviour-tree node's target), each holds an action name and optional arguments set in the scene
// and runs the named action on an action table of its own when told to (from a button's click
// list, a tree node or an input handler).
//
//   ExecuteGameFunction            the general table; no context; not an executant base.
//   ExecuteModelContextFunctionMap ModelContextFunctionMap, with its Context.
//   ExecuteServerMessageFunction   ServerRelayFunctionMap, with its Context; keeps the task the
//                                  action returned (CachedTask).
//   ExecuteWindowNavigationFunctionMap  WindowNavigationFunctionMap; its Context is ignored.
//
// Guarantees:
//   - Execute() runs FunctionName alone when OptionalParameters is empty, else
//     "FunctionName(OptionalParameters)"; nothing is trimmed or checked here.
//   - The table is made on first use (MakeGameFunctionTable: through the service container when
//     it is available) and kept for the component's life; two components never share one: a copy
//     (Instantiate) starts without a table and makes its own, and the server executant's copy
//     starts without a CachedTask (it has run nothing yet).
//   - An unregistered name runs nothing; the server executant's CachedTask becomes empty. A failure
//     (a reference without a name, a failing action) reaches the caller and leaves CachedTask as
//     it was.
//   - GetFunctions of the general executant lists the names in registration order; the others
//     sort them ascending.
//
// Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "app/runtime/ITask.h"
#include "logic/behaviour/SceneInterfaces.h"
#include "logic/actions/GameFunctionMap.h"
#include "logic/actions/ModelContextFunctionMap.h"
#include "logic/actions/ServerRelayFunctionMap.h"
#include "logic/actions/WindowNavigationFunctionMap.h"
#include "platform/engine/Component.h"
#include "binding/context/UIModelContextBase.h"
#include "platform/engine/CloneRemap.h"

namespace vyk::quillon {

// The reference an executant runs: the name alone, or "name(parameters)".
std::string MakeActionReference(const std::string& pFunctionName, const std::string& pOptionalParameters);

// The behaviour tree's action node runs the derived executants through IGameFunctionExecutant.
class AbstractGameFunctionExecutant : public engine::Component, public behaviourtree::IGameFunctionExecutant {
 public:
  AbstractGameFunctionExecutant() = default;
  // A copy runs on the copied context when the context was copied with it (a list item made from
  // a template acts on its own item, not on the template's).
  AbstractGameFunctionExecutant(const AbstractGameFunctionExecutant& pOther)
      : engine::Component(pOther),
        behaviourtree::IGameFunctionExecutant(pOther),
        FunctionName(pOther.FunctionName),
        OptionalParameters(pOther.OptionalParameters),
        Context(pOther.Context) {
    if (!engine::CloneRemap::IsCopying()) return;
    engine::CloneRemap::AddFixup([self = LifeToken(), this](const engine::CloneRemap& pMap) {
      if (!self.expired()) Context = pMap.CopyOfAs(Context);
    });
  }
  AbstractGameFunctionExecutant& operator=(const AbstractGameFunctionExecutant&) = delete;
  void Execute() override = 0;
  virtual void Execute(const std::string& pFunctionReference) = 0;
  virtual std::vector<std::string> GetFunctions() = 0;
  virtual void Init() = 0;

  std::string FunctionName;
  std::string OptionalParameters;
  UIModelContextBase* Context = nullptr;

 protected:
  std::string Reference() const { return MakeActionReference(FunctionName, OptionalParameters); }
  static std::vector<std::string> Sorted(std::vector<std::string> pNames);
};

class ExecuteGameFunction final : public engine::Cloneable<ExecuteGameFunction> {
 public:
  ExecuteGameFunction() = default;
  // The names, not the table: the copy makes a table of its own.
  ExecuteGameFunction(const ExecuteGameFunction& pOther)
      : engine::Cloneable<ExecuteGameFunction>(pOther),
        FunctionName(pOther.FunctionName),
        OptionalParameters(pOther.OptionalParameters) {}
  ExecuteGameFunction& operator=(const ExecuteGameFunction&) = delete;
  void Init();
  void Execute();
  void Execute(const std::string& pFunctionReference);
  std::vector<std::string> GetFunctions();

  std::string FunctionName;
  std::string OptionalParameters;

 private:
  std::shared_ptr<GameFunctionMap> functionMap;
};

// The shared part of the derived executants: the lazily made table of type TTable and its sorted
// names; each derived executant says how it hands a reference to its table.
template <class TDerived, class TTable>
class TableExecutant : public engine::Cloneable<TDerived, AbstractGameFunctionExecutant> {
 public:
  TableExecutant() = default;
  // The fields, not the table: the copy makes a table of its own.
  TableExecutant(const TableExecutant& pOther) : engine::Cloneable<TDerived, AbstractGameFunctionExecutant>(pOther) {}
  TableExecutant& operator=(const TableExecutant&) = delete;
  void Init() override {
    if (!functionMap) functionMap = MakeGameFunctionTable<TTable>();
  }
  void Execute() override { this->Execute(this->Reference()); }
  using AbstractGameFunctionExecutant::Execute;
  std::vector<std::string> GetFunctions() override {
    Init();
    return AbstractGameFunctionExecutant::Sorted(functionMap->GetFunctionNames());
  }

 protected:
  std::shared_ptr<TTable> functionMap;
};

class ExecuteModelContextFunctionMap final : public TableExecutant<ExecuteModelContextFunctionMap, ModelContextFunctionMap> {
 public:
  using TableExecutant::Execute;
  void Execute(const std::string& pFunctionReference) override;
};

class ExecuteServerMessageFunction final : public TableExecutant<ExecuteServerMessageFunction, ServerRelayFunctionMap> {
 public:
  ExecuteServerMessageFunction() = default;
  // A copy has run nothing: no CachedTask (a button copied with it waits on no task of the original).
  ExecuteServerMessageFunction(const ExecuteServerMessageFunction& pOther) : TableExecutant(pOther) {}
  ExecuteServerMessageFunction& operator=(const ExecuteServerMessageFunction&) = delete;
  using TableExecutant::Execute;
  void Execute(const std::string& pFunctionReference) override;

  const std::shared_ptr<library::ITask<void>>& CachedTask() const { return cachedTask; }
  void SetCachedTask(std::shared_ptr<library::ITask<void>> pTask) { cachedTask = std::move(pTask); }
  const std::shared_ptr<ServerRelayFunctionMap>& GetFunctionMap();

 private:
  std::shared_ptr<library::ITask<void>> cachedTask;
};

class ExecuteWindowNavigationFunctionMap final
    : public TableExecutant<ExecuteWindowNavigationFunctionMap, WindowNavigationFunctionMap> {
 public:
  using TableExecutant::Execute;
  void Execute(const std::string& pFunctionReference) override;
};

}  // namespace vyk::quillon
