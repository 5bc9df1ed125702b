/*
 * Turns condition verdicts into the active state of scene objects. A toggle fetches the shared
 * controller on waking and registers itself there; CheckConditions then walks the entries, asks
 * the controller for each verdict and applies it through SetActive. The derived toggles inherit
 * the registration and the entries but bring their own check.
 */
#include "logic/conditions/ConditionSceneObjectToggle.h"

#include "app/runtime/GameContainer.h"
#include "logic/conditions/ConditionSceneObjectController.h"
#include "logic/conditions/IConditionEvaluator.h"
#include "platform/engine/Transform.h"

namespace vyk::quillon {

void ConditionSceneObjectToggle::RemapCopiedParts(const engine::CloneRemap& pMap) {
  for (auto& entry : conditions) {
    for (auto& affected : entry.affectedSceneObjects) engine::RemapToCopy(affected, pMap);
  }
}

void ConditionSceneObjectToggle::Awake() {
  controller = library::GameContainer::Resolve<ConditionSceneObjectController>();
  if (controller) controller->RegisterConditionObject(this);
}

void ConditionSceneObjectToggle::OnDestroy() {
  if (!controller) return;
  // Registration handed over a raw this pointer, so it is withdrawn before the component goes; the
  // reference is released only after this call has used it.
  controller->UnregisterConditionObject(this);
  controller.reset();
}

void ConditionSceneObjectToggle::CheckConditions() {
  if (!controller) return;
  for (const auto& entry : conditions) {
    const bool verdict = controller->EvaluateCondition(entry.condition);
    for (const auto& affected : entry.affectedSceneObjects) {
      // Comparing the flags covers both directions: showOnPass false with a failed verdict
      // activates the object, false with a passed one hides it. When several entries name one
      // object, the last entry wins.
      if (auto* object = affected.Get()) object->SetActive(entry.showOnPass == verdict);
    }
  }
}

void ConditionChildrenSceneObjectToggle::CheckConditions() {
  if (!controller) return;
  for (const auto& entry : conditions) {
    const bool verdict = controller->EvaluateCondition(entry.condition);
    for (const auto& affected : entry.affectedSceneObjects) {
      auto* object = affected.Get();
      if (object == nullptr) continue;
      // Inactive markers must be included: one hidden by an earlier check would otherwise not be
      // found again and could not be shown.
      for (auto* marker : object->GetComponentsInChildren<ConditionChildObject>(true)) {
        marker->gameObject()->SetActive(entry.showOnPass == verdict);
      }
    }
  }
}

void ConditionChildrenSceneObjectToggle::CheckConditionForChildObject(ConditionChildObject* /*pChild*/) {
  if (controller) controller->RegisterConditionObject(this);
}

void ConditionChildObject::Start() {
  // The nearest children toggle above this object (its own object excluded).
  for (auto* parent = transform()->parent(); parent != nullptr; parent = parent->parent()) {
    if (auto* toggle = parent->gameObject()->GetComponent<ConditionChildrenSceneObjectToggle>()) {
      if (toggle->Controller()) toggle->CheckConditionForChildObject(this);
      return;
    }
  }
}

void ConditionSceneObjectToggleMultipleCheck::CheckConditions() {
  sceneObjectConditionList.clear();
  for (const auto& entry : conditions) {
    for (const auto& affected : entry.affectedSceneObjects) {
      auto* object = affected.Get();
      if (object == nullptr) continue;
      auto listed = std::find_if(sceneObjectConditionList.begin(), sceneObjectConditionList.end(),
                                 [&](const auto& pair) { return pair.first.Get() == object; });
      if (listed == sceneObjectConditionList.end()) {
        sceneObjectConditionList.emplace_back(affected, std::vector<ConditionInfo>{});
        // Appending may reallocate the list and invalidates the end iterator, so the new element
        // is looked up afresh.
        listed = std::prev(sceneObjectConditionList.end());
      }
      listed->second.push_back({entry.condition, entry.showOnPass});
    }
    UpdateObjects();
  }
}

void ConditionSceneObjectToggleMultipleCheck::UpdateObjects() {
  if (!controller) return;
  for (const auto& [reference, infos] : sceneObjectConditionList) {
    auto* object = reference.Get();
    if (object == nullptr || infos.empty()) continue;
    if (infos.size() >= 2) {
      const bool a = controller->EvaluateCondition(infos[0].condition);
      const bool b = controller->EvaluateCondition(infos[1].condition);
      // With entries A (showOnPass true) and B (showOnPass false), only A passing shows the
      // object, only B passing hides it, and both or neither hide it. Entries from the third on
      // are not evaluated.
      if (a == b) {
        object->SetActive(false);
      } else if (a) {
        object->SetActive(infos[0].showOnPass);
      } else {
        object->SetActive(infos[1].showOnPass);
      }
    } else {
      object->SetActive(infos[0].showOnPass == controller->EvaluateCondition(infos[0].condition));
    }
  }
}

void SetStateOnConditionMetStart::Start() {
  auto evaluator = library::GameContainer::Resolve<IConditionEvaluator>();
  // The cast selects the overload taking a failure list, since a bare nullptr would fit the script
  // table overload too. Without an evaluator the condition counts as failed.
  const bool passed = evaluator && evaluator->EvaluateCondition(ConditionToCheck, static_cast<IConditionEvaluator::Failures*>(nullptr));
  gameObject()->SetActive(passed ? StateToSetTo : !StateToSetTo);
}

}  // namespace vyk::quillon
