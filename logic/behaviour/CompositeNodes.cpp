/*
 * Runs children one after another or together, driven by their completion callbacks. Process
 * registers on a child and enters it; OnChildFinished removes the registration, records the result
 * and either finishes or, in the ordered composites, calls Process for the next child. Children
 * that end inside their own entry make these calls nest.
 */
#include "logic/behaviour/CompositeNodes.h"

namespace vyk::quillon::behaviourtree {

void Selector::Process() {
  if (currentProcessingChild >= static_cast<int32_t>(Children.size())) {
    Finish(true);
    return;
  }
  NodeBase* child = Children[static_cast<size_t>(currentProcessingChild)];
  // Registered before the entry, since a child may finish inside it and would otherwise go
  // unheard.
  child->AddOnDidFinish(FinishCallback::From(this, &Selector::OnChildFinished), this);
  ActivateChildAndEnter(child);
}

void Selector::OnChildFinished(NodeBase* pChild) {
  pChild->RemoveOnDidFinish(FinishCallback::From(this, &Selector::OnChildFinished));
  // Advanced before Process, which would otherwise enter the same child again.
  ++currentProcessingChild;
  if (pChild->GetExecutionState() == ExecutionState::Succeeded) {
    Finish(true);
  } else {
    Process();
  }
}

void Sequencer::Process() {
  if (currentProcessingChild >= static_cast<int32_t>(Children.size())) {
    Finish(globalSuccess);
    return;
  }
  NodeBase* child = Children[static_cast<size_t>(currentProcessingChild)];
  child->AddOnDidFinish(FinishCallback::From(this, &Sequencer::OnChildFinished), this);
  ActivateChildAndEnter(child);
}

void Sequencer::OnChildFinished(NodeBase* pChild) {
  pChild->RemoveOnDidFinish(FinishCallback::From(this, &Sequencer::OnChildFinished));
  const bool previous = globalSuccess;
  const bool succeeded = pChild->GetExecutionState() == ExecutionState::Succeeded;
  globalSuccess = previous && succeeded;
  ++currentProcessingChild;
  if (!previous || !succeeded) {
    Finish(false);
  } else {
    Process();
  }
}

void Parallel::Process() {
  // Walks a copy, so a change to Children during an entry cannot invalidate the loop.
  for (NodeBase* child : std::vector<NodeBase*>(Children)) {
    child->AddOnDidFinish(FinishCallback::From(this, &Parallel::OnChildFinished), this);
    ActivateChildAndEnter(child);
  }
}

void Parallel::OnChildFinished(NodeBase* pChild) {
  ++processedChildren;
  pChild->RemoveOnDidFinish(FinishCallback::From(this, &Parallel::OnChildFinished));
  globalSuccess = globalSuccess && pChild->GetExecutionState() == ExecutionState::Succeeded;
  // Compared with all children, so one that ends at once cannot finish the node before its
  // siblings are entered.
  if (processedChildren == static_cast<int32_t>(Children.size())) Finish(globalSuccess);
}

}  // namespace vyk::quillon::behaviourtree
