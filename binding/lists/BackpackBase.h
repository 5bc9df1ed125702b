#pragma once
// BackpackBase: a panel component that publishes a list of item dictionaries under ListKey of a
// model context, marked by an optional selector and ordered by an optional sorter. Its kinds
// build the list (from the player's inventory) in OnStartPopulating and at every change.
//
// Guarantees:
//   - A running backpack registers itself in Context under CurrentBackpackKey; starting
//     another backpack under the same key ends the one before. The registration holds the
//     backpack weakly: a destroyed backpack counts as none.
//   - Empty CurrentBackpackKey or ListKey: the backpack never starts.
//   - While running, a selection by the selector's control or a change of the sorter rebuilds
//     and republishes the list (OnSetCustomDataPopulation); ending resets the selection and
//     drops both subscriptions. Destroying a running backpack ends it.
//   - Every publication (SetData) marks, sorts, writes the list and raises OnDidPopulate.
//
// Main thread only.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "binding/context/UIModelContextBase.h"
#include "binding/lists/BackpackSelector.h"
#include "binding/lists/BackpackSorter.h"
#include "core/TypeName.h"
#include "core/Value.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/UIEvent.h"

namespace vyk::quillon {

class BackpackBase;

// What a context holds under a backpack's CurrentBackpackKey.
struct BackpackRegistration {
  engine::Ref<BackpackBase> backpack;
};
VYK_TYPE_NAME(BackpackRegistration, "VYK.Quillon.BackpackRegistration")

class BackpackBase : public engine::Cloneable<BackpackBase> {
 public:
  BackpackBase() = default;
  // A copy takes the settings; it is not running and holds no subscriptions.
  BackpackBase(const BackpackBase& pOther);

  using ItemPopulation = std::function<void(const library::ValueDictionaryPtr&)>;

  // Editor fields.
  engine::Ref<UIModelContextBase> Context;
  std::string CurrentBackpackKey;
  std::string ListKey;
  bool StartPopulatingOnStart = false;
  engine::Ref<BackpackSelector> Selector;
  engine::Ref<BackpackSorter> Sorter;
  std::string DisplayPackageName;
  std::string DisplayPackageKey = "Backpack/Display";
  engine::UIEvent<> OnDidPopulate;

  void StartPopulating();
  void EndPopulating();
  void SetCustomDataPopulation(ItemPopulation pPopulation);
  void SetData(std::vector<library::ValueDictionaryPtr> pList);
  void SetDataToRoot(const std::string& pKey, const library::Value& pValue);
  bool IsListening() const { return isListening; }

 protected:
  void Start() override {
    if (StartPopulatingOnStart) StartPopulating();
  }
  void OnDestroy() override { EndPopulating(); }

  virtual void OnStartPopulating() {}
  virtual void OnEndPopulating() {}
  virtual void OnSetCustomDataPopulation() {}

  ItemPopulation customDataPopulationPerItem;

 private:
  bool isListening = false;
  uint64_t selectSubscription = 0;
  uint64_t sortSubscription = 0;
  engine::Ref<BackpackSelector> subscribedSelector;
  engine::Ref<BackpackSorter> subscribedSorter;
};

}  // namespace vyk::quillon
