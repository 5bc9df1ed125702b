#pragma once
// The condition toggles of the scenes: components that show or hide scene objects by condition
// sets, judged by the ConditionSceneObjectController (resolved when the component wakes; a
// toggle without one does nothing).
//
//   ConditionSceneObjectToggle        sets each affected object active exactly when its entry's
//                                     showOnPass equals the set's verdict.
//   ConditionChildrenSceneObjectToggle the same for every ConditionChildObject marker on and
//                                     beneath each affected object (inactive ones included); a
//                                     marker that starts under it has it register once more.
//   ConditionSceneObjectToggleMultipleCheck per affected object, the first two entries naming it:
//                                     equal verdicts hide it; else the passing entry's showOnPass
//                                     decides. One entry: as the plain toggle.
//   SetStateOnConditionMetStart       once, at its start: its own object to StateToSetTo when its
//                                     set passes, to the opposite when it fails (asked of the
//                                     condition evaluator, not of the controller).
//
// A toggle registers with the controller from waking to destruction; affected objects that no
// longer exist are skipped.
//
// Copies (Instantiate): a copy keeps the scene settings (entries, flags, StateToSetTo and
// ConditionToCheck), with affected objects inside the copied subtree pointed at their copies; it
// resolves and registers with the controller when it wakes, as the original did.
//
// Main thread only.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/CloneRemap.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

namespace vyk::quillon {

class ConditionSceneObjectController;

class ConditionSceneObjectToggle : public engine::Cloneable<ConditionSceneObjectToggle> {
 public:
  ConditionSceneObjectToggle() = default;
  // The scene settings only: the copy finds its controller when it wakes.
  ConditionSceneObjectToggle(const ConditionSceneObjectToggle& pOther)
      : engine::Cloneable<ConditionSceneObjectToggle>(pOther), conditions(pOther.conditions) {}
  ConditionSceneObjectToggle& operator=(const ConditionSceneObjectToggle&) = delete;
  void RemapCopiedParts(const engine::CloneRemap& pMap);

  struct Data {
    std::string condition;
    bool showOnPass = false;
    std::vector<engine::Ref<engine::GameObject>> affectedSceneObjects;
  };

  std::vector<Data> conditions;

  virtual void CheckConditions();
  const std::shared_ptr<ConditionSceneObjectController>& Controller() const { return controller; }
  std::string_view DebugFilter() const override { return "Conditions"; }

 protected:
  void Awake() override;
  void OnDestroy() override;

  std::shared_ptr<ConditionSceneObjectController> controller;
};

class ConditionChildObject final : public engine::Cloneable<ConditionChildObject> {
 protected:
  void Start() override;
};

class ConditionChildrenSceneObjectToggle final
    : public engine::Cloneable<ConditionChildrenSceneObjectToggle, ConditionSceneObjectToggle> {
 public:
  void CheckConditions() override;
  void CheckConditionForChildObject(ConditionChildObject* pChild);
};

class ConditionSceneObjectToggleMultipleCheck final
    : public engine::Cloneable<ConditionSceneObjectToggleMultipleCheck, ConditionSceneObjectToggle> {
 public:
  ConditionSceneObjectToggleMultipleCheck() = default;
  // The scene settings only: the object map is made afresh at the copy's first check.
  ConditionSceneObjectToggleMultipleCheck(const ConditionSceneObjectToggleMultipleCheck& pOther)
      : engine::Cloneable<ConditionSceneObjectToggleMultipleCheck, ConditionSceneObjectToggle>(pOther) {}
  ConditionSceneObjectToggleMultipleCheck& operator=(const ConditionSceneObjectToggleMultipleCheck&) = delete;
  struct ConditionInfo {
    std::string condition;
    bool showOnPass = false;
  };
  void CheckConditions() override;
  void UpdateObjects();

 private:
  // In first-appearance order of the objects.
  std::vector<std::pair<engine::Ref<engine::GameObject>, std::vector<ConditionInfo>>> sceneObjectConditionList;
};

class SetStateOnConditionMetStart final : public engine::Cloneable<SetStateOnConditionMetStart> {
 public:
  bool StateToSetTo = false;
  std::string ConditionToCheck;

 protected:
  void Start() override;
};

}  // namespace vyk::quillon
