#pragma once
// Multi-value evaluation views: one yes-or-no result from several checks on context values,
// applied at every whole-context change (and at binding): a scene object shown, a colour, a
// format, a position, a state.
//
// A group (And / Or) evaluates every check whose Key is set, value checks first, then match
// checks; an empty And group is true, an empty Or group false.
// Value check: the key's value (any type, recursive search) against the entries: numbers
// (32- and 64-bit integers and floats) are compared as 32-bit floats with each entry parsed as
// an invariant number; anything else by its text form, ordinally. A missing key gives the
// configured default; no entries tell whether the key exists. An entry that is not a number,
// compared with a number, makes the check false.
// Match check: two keys compared: two texts ordinally, a numeric second value as 32-bit floats
// with the modifiers added, anything else by equality (no order). Neither found: the default;
// only one found: true exactly for DoesNotMatch.
//
// A copy of a window or row template (Instantiate) listens to the copy of its context, points its
// checks' override contexts at their copies and drives the copied target, when those were copied
// with it.
//
// Main thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Image.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "binding/views/StatefulObject.h"
#include "binding/views/UIModelTextView.h"
#include "binding/views/UIModelView.h"
#include "binding/views/ViewCopyBinding.h"
#include "platform/engine/Component.h"

namespace vyk::quillon {

struct KeyValueEval {
  enum class CheckType : int32_t { Is = 0, IsNot = 1, IsGreaterThan = 2, IsLessThan = 3 };
  enum class DefaultType : int32_t { True = 0, False = 1 };

  std::string EvaluationName = "Check";
  engine::Ref<UIModelContextBase> ContextOverride;
  std::string Key;
  CheckType HasValueThat = CheckType::Is;
  std::vector<std::string> Values;
  DefaultType IfKeyDoesntExistThen = DefaultType::True;

  bool CheckName(const std::string& pName) const { return EvaluationName == pName; }
  bool IsKeyNotNullOrEmpty() const { return !Key.empty(); }
  bool Eval(UIModelContextBase* pContext) const;
};

struct KeyValueMatch {
  enum class CheckType : int32_t { Matches = 0, DoesNotMatch = 1, IsGreaterThan = 2, IsLessThan = 3 };
  enum class DefaultType : int32_t { True = 0, False = 1 };

  std::string EvaluationName = "Check";
  engine::Ref<UIModelContextBase> ContextOverride;
  std::string Key;
  int32_t intKeyModifier = 0;
  CheckType HasValueThat = CheckType::Matches;
  engine::Ref<UIModelContextBase> OtherContextOverride;
  std::string TheOtherKey;
  int32_t TheOtherIntKeyModifier = 0;
  DefaultType IfNeitherKeyExistsThen = DefaultType::True;

  bool CheckName(const std::string& pName) const { return EvaluationName == pName; }
  bool IsKeyNotNullOrEmpty() const { return !Key.empty(); }
  bool Eval(UIModelContextBase* pContext) const;
};

struct KeyValueEvalGroup {
  enum class GroupType : int32_t { And = 0, Or = 1 };
  GroupType EvaluateType = GroupType::And;
  std::vector<KeyValueEval> Evaluations;
  std::vector<KeyValueMatch> Comparisons;

  bool Eval(UIModelContextBase* pContext) const;
};

class UIModelMultiEvalView : public UIModelView<UIModelContextBase> {
 public:
  KeyValueEvalGroup EvalGroup;

  void HandleContextChanged() override {
    UIModelView::HandleContextChanged();
    EvaluateAndSetTarget(EvalGroup.Eval(GetModel()));
  }
  virtual void EvaluateAndSetTarget(bool pEvalResult) = 0;

 protected:
  // The context and the checks' override contexts of a copy, pointed at their copies.
  void RemapEvalParts(const engine::CloneRemap& pMap) {
    for (KeyValueEval& check : EvalGroup.Evaluations) engine::RemapToCopy(check.ContextOverride, pMap);
    for (KeyValueMatch& check : EvalGroup.Comparisons) {
      engine::RemapToCopy(check.ContextOverride, pMap);
      engine::RemapToCopy(check.OtherContextOverride, pMap);
    }
  }
};

class UIModelActiveMultiValueView : public engine::Cloneable<UIModelActiveMultiValueView, UIModelMultiEvalView> {
 public:
  void RemapCopiedParts(const engine::CloneRemap& pMap) {
    RemapEvalParts(pMap);
    engine::RemapToCopy(Target, pMap);
    engine::RemapToCopy(TargetOnFail, pMap);
  }

  engine::Ref<engine::GameObject> Target;
  engine::Ref<engine::GameObject> TargetOnFail;

  void QuickSetup() override {
    if (!Target.Get()) Target = gameObject();
  }
  void EvaluateAndSetTarget(bool pEvalResult) override {
    if (engine::GameObject* target = Target.Get()) target->SetActive(pEvalResult);
    if (engine::GameObject* onFail = TargetOnFail.Get()) onFail->SetActive(!pEvalResult);
  }
};

class UIModelColorMultiValueView : public engine::Cloneable<UIModelColorMultiValueView, UIModelMultiEvalView> {
 public:
  void RemapCopiedParts(const engine::CloneRemap& pMap) {
    RemapEvalParts(pMap);
    engine::RemapToCopy(GraphicTarget, pMap);
  }

  engine::Ref<engine::Image> GraphicTarget;
  std::string ColorOnPass;
  std::string ColorOnFail;

  void QuickSetup() override {
    if (!GraphicTarget.Get()) GraphicTarget = GetComponent<engine::Image>();
  }
  void EvaluateAndSetTarget(bool pEvalResult) override;
  // The colour ids of the game's colour table, for authoring.
  std::vector<std::string> GetAvailableKeys() const;
};

class UIModelFormatMultiValueView : public engine::Cloneable<UIModelFormatMultiValueView, UIModelMultiEvalView> {
 public:
  void RemapCopiedParts(const engine::CloneRemap& pMap) {
    RemapEvalParts(pMap);
    engine::RemapToCopy(Target, pMap);
  }

  engine::Ref<UIModelTextView> Target;
  std::string FormatOnPass;
  std::string FormatOnFail;

  void EvaluateAndSetTarget(bool pEvalResult) override {
    if (UIModelTextView* target = Target.Get()) target->SetFormat(pEvalResult ? FormatOnPass : FormatOnFail);
  }
};

class UIModelPositionMultiValueView : public engine::Cloneable<UIModelPositionMultiValueView, UIModelMultiEvalView> {
 public:
  void RemapCopiedParts(const engine::CloneRemap& pMap) {
    RemapEvalParts(pMap);
    engine::RemapToCopy(Target, pMap);
  }

  engine::Ref<engine::Transform> Target;
  bool setWorldPosition = false;
  engine::Vector3 PositionOnPass;
  engine::Vector3 PositionOnFail;

  void QuickSetup() override {
    if (!Target.Get()) Target = transform();
  }
  void EvaluateAndSetTarget(bool pEvalResult) override {
    engine::Transform* target = Target.Get();
    if (target == nullptr) return;
    const engine::Vector3 position = pEvalResult ? PositionOnPass : PositionOnFail;
    if (setWorldPosition) {
      target->SetPosition(position);
    } else {
      target->SetLocalPosition(position);
    }
  }
};

class UIModelStateMultiValueView : public engine::Cloneable<UIModelStateMultiValueView, UIModelMultiEvalView> {
 public:
  void RemapCopiedParts(const engine::CloneRemap& pMap) {
    RemapEvalParts(pMap);
    engine::RemapToCopy(StateTarget, pMap);
  }

  engine::Ref<StatefulObject> StateTarget;
  std::string StateOnPass;
  std::string StateOnFail;

  void QuickSetup() override {
    if (!StateTarget.Get()) StateTarget = GetComponent<StatefulObject>();
  }
  // Not forced: nothing when the chosen state is already current.
  void EvaluateAndSetTarget(bool pEvalResult) override {
    if (StatefulObject* target = StateTarget.Get()) target->SetState(pEvalResult ? StateOnPass : StateOnFail);
  }
};

}  // namespace vyk::quillon
