/*
 * Switches a list of objects on or off by a transform's place among its siblings. Execute makes
 * the comparison and passes the result to SetTargetsActiveFromLast, a helper shared with the
 * header's other components.
 */
#include "ui/game/widgets/SetActiveFromChildIndex.h"

namespace vyk::quillon {

void SetTargetsActiveFromLast(const std::vector<engine::Ref<engine::GameObject>>& pTargets, bool pActive) {
  for (auto it = pTargets.rbegin(); it != pTargets.rend(); ++it) {
    if (engine::GameObject* target = it->Get()) target->SetActive(pActive);
  }
}

void RemapTargets(std::vector<engine::Ref<engine::GameObject>>& pTargets, const engine::CloneRemap& pMap) {
  for (engine::Ref<engine::GameObject>& target : pTargets) target = CopyOf(target, pMap);
}

void SetActiveFromChildIndex::Execute() {
  const engine::Transform* source = Source.Get() != nullptr ? Source.Get() : transform();
  const int32_t sibling = source->GetSiblingIndex();
  bool decision = false;
  switch (Evaluation) {
    case EvaluationType::Equal:
      decision = sibling == Index;
      break;
    case EvaluationType::GT:
      decision = sibling > Index;
      break;
    case EvaluationType::LT:
      decision = sibling < Index;
      break;
  }
  // The inequality acts as an exclusive or: with GT, Index 2 and a sibling index of 3 the decision
  // is true, and Invert makes it false.
  SetTargetsActiveFromLast(Targets, decision != Invert);
}

void SetActiveFromChildIndex::Reset() {
  const engine::Transform* source = Source.Get() != nullptr ? Source.Get() : transform();
  Index = source->GetSiblingIndex();
  // A list that already has entries is kept, so a repeated Reset changes only Index.
  if (Targets.empty()) Targets.emplace_back(gameObject());
}

}  // namespace vyk::quillon
