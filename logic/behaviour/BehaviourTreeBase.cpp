/*
 * Builds a behaviour tree from the scene objects below its own and drives it. Enabling clears what
 * an earlier build left, collects the nodes and enters the roots; Update then passes the frame
 * time to whoever listens on OnTick. Entry goes through ActivateNodeAndEnter, which in
 * step-through mode parks action nodes in a queue that StepThrough works off. Disabling tells
 * nodes still in progress that their run was cut short.
 */
#include "logic/behaviour/BehaviourTreeBase.h"

#include "log/Debug.h"
#include "platform/engine/EngineTime.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Transform.h"

namespace vyk::quillon::behaviourtree {

void BehaviourTreeBase::RemapCopiedParts(const engine::CloneRemap& pMap) {
  if (auto* component = dynamic_cast<engine::Component*>(Blackboard)) {
    if (auto* copied = dynamic_cast<library::IUIModelContext*>(pMap.CopyOf(component))) Blackboard = copied;
  }
}

void BehaviourTreeBase::OnEnable() {
  // The build comes before the mode is reset, so whatever it enters still runs under the mode set
  // earlier.
  BuildTree();
  DebugMode = ExecutionMode::None;
}

void BehaviourTreeBase::OnDisable() {
  // Through references: on a teardown some nodes may be gone already.
  for (const auto& reference : builtNodes) {
    auto* node = reference.Get();
    if (node && node->GetExecutionState() == NodeBase::ExecutionState::Processing) node->OnRunCutShort();
  }
}

void BehaviourTreeBase::Update() {
  // Without listeners the engine's clock is not even looked up.
  if (!OnTick || OnTick->InvocationCount() == 0) return;
  OnTick->Invoke(engine::Engine::Require().time().deltaTime());
}

void BehaviourTreeBase::BuildTree() {
  if (Blackboard == nullptr) {
    Blackboard = gameObject()->GetComponent<library::IUIModelContext>();
  } else {
    // Values from the previous run are removed here; a blackboard found just now on the own object
    // keeps what it holds.
    Blackboard->ClearValues();
  }
  NodeList.clear();
  // Nodes still waiting from an earlier build must not be entered by a later StepThrough.
  nextStepThroughNodes.clear();
  engine::Transform* root = transform();
  for (int i = 0; i < root->childCount(); ++i) BuildNode(root->GetChild(i)->gameObject());
  builtNodes.assign(NodeList.begin(), NodeList.end());
  // The roots as built (a root object without a node was left out).
  std::vector<NodeBase*> roots;
  // All roots are collected before the first is entered, since entering a node can run actions
  // that change the children being counted.
  for (int i = 0; i < root->childCount(); ++i) {
    if (auto* node = root->GetChild(i)->gameObject()->GetComponent<NodeBase>()) roots.push_back(node);
  }
  for (auto* node : roots) ActivateNodeAndEnter(node, true);
}

void BehaviourTreeBase::BuildNode(engine::GameObject* pObject) {
  auto* node = pObject->GetComponent<NodeBase>();
  if (node == nullptr) {
    Debug::LogWarning(DEBUG_FILTER, "The scene object '" + pObject->name() + "' below the behaviour tree '" +
                                        gameObject()->name() + "' has no node: it is left out with its children.");
    return;
  }
  node->BuildTree(this, NodeList);
}

void BehaviourTreeBase::ActivateNodeAndEnter(NodeBase* pNode, bool pForceOverrideStepThrough) {
  if (pNode == nullptr) return;
  // Event nodes, composites and forced calls are entered at once even in step-through mode; the
  // rest wait.
  if (!pForceOverrideStepThrough && DebugMode == ExecutionMode::StepThrough && !pNode->IsEventNode() &&
      !pNode->IsComposite()) {
    EnableNodeAndWaitForStepThrough(pNode);
    return;
  }
  pNode->gameObject()->SetActive(true);
  pNode->Enter();
}

void BehaviourTreeBase::EnableNodeAndWaitForStepThrough(NodeBase* pNode) {
  pNode->gameObject()->SetActive(true);
  nextStepThroughNodes.emplace_back(pNode);
  // The changed name marks the waiting object in the scene.
  pNode->gameObject()->SetName(pNode->ClassName() + " _willProcess");
}

void BehaviourTreeBase::StepThrough() {
  // Enters at most one node per call, oldest first. With a destroyed node, A and B waiting, one
  // call drops the first, enters A and leaves B.
  while (!nextStepThroughNodes.empty()) {
    auto* node = nextStepThroughNodes.front().Get();
    // Removed before Enter, which may itself add nodes to the queue.
    nextStepThroughNodes.pop_front();
    if (node == nullptr) continue;  // destroyed while it waited
    node->Enter();
    return;
  }
}

void BehaviourTreeBase::SetBlackboardValue(const std::string& pKey, const library::Value& pValue) {
  // Without a blackboard the value is silently dropped.
  if (Blackboard) Blackboard->SetValue(pKey, pValue);
}

void BehaviourTreeBase::ClearBlackboardValue(const std::string& pKey) {
  if (Blackboard) Blackboard->ClearValue(pKey);
}

}  // namespace vyk::quillon::behaviourtree
