/*
 * Links scene nodes into a tree, runs them and passes results upward. BuildTree goes depth first:
 * Setup resets a node and links it to its scene parent before its own children are built. At run
 * time ActivateChildAndEnter goes through the tree, and Enter registers the tick and calls
 * Process; Finish removes the tick and raises the callbacks on which parents continue. Event nodes
 * have their own Finish, which keeps the tick and the object active so that they can run again.
 */
#include "logic/behaviour/NodeBase.h"

#include <algorithm>

#include "logic/behaviour/BehaviourTreeBase.h"
#include "platform/engine/Transform.h"

namespace vyk::quillon::behaviourtree {

std::string NodeBase::ClassName() const {
  std::string name = TypeName();
  const auto colon = name.rfind("::");
  return colon == std::string::npos ? name : name.substr(colon + 2);
}

void NodeBase::RemapCopiedParts(const engine::CloneRemap& pMap) {
  for (auto& child : Children) child = pMap.CopyOfAs(child);
  parentBehaviourTree = engine::Ref<BehaviourTreeBase>(pMap.CopyOfAs(parentBehaviourTree.Get()));
}

void NodeBase::BuildTree(BehaviourTreeBase* pParentBehaviourTree, std::vector<NodeBase*>& pNodeList) {
  // Emptied before the recursion, since each child links itself again from its own Setup.
  Children.clear();
  Setup(pParentBehaviourTree);
  pNodeList.push_back(this);
  engine::Transform* own = transform();
  for (int i = 0; i < own->childCount(); ++i) {
    engine::GameObject* child = own->GetChild(i)->gameObject();
    if (child->GetComponent<NodeBase>() == nullptr) {
      // Left out with its subtree, as the tree does for its own children.
      continue;
    }
    child->GetComponent<NodeBase>()->BuildTree(pParentBehaviourTree, pNodeList);
  }
}

void NodeBase::Setup(BehaviourTreeBase* pParentBehaviourTree) {
  // Tested before the state is reset, as Processing is the only sign that a run was cut short.
  if (CurrentExecutionState == ExecutionState::Processing) OnRunCutShort();
  CurrentExecutionState = ExecutionState::Unprocessed;
  // A run cut short by a disabled tree leaves nothing behind: no tick, no completion callback.
  UnregisterTick();
  onDidFinish.clear();
  // Replaced only after UnregisterTick, which needs the old link to find the tree holding the
  // tick.
  parentBehaviourTree = engine::Ref<BehaviourTreeBase>(pParentBehaviourTree);
  UnregisterFromParent();
  RegisterToParent();
  gameObject()->SetActive(false);
}

namespace {
NodeBase* SceneParentNode(const NodeBase& pNode) {
  engine::Transform* parent = pNode.transform()->parent();
  return parent ? parent->gameObject()->GetComponent<NodeBase>() : nullptr;
}
}  // namespace

void NodeBase::RegisterToParent() {
  if (auto* parent = SceneParentNode(*this)) parent->AppendChild(this);
}

void NodeBase::UnregisterFromParent() {
  if (auto* parent = SceneParentNode(*this)) std::erase(parent->Children, this);
}

void NodeBase::AppendChild(NodeBase* pChildNode) {
  if (!CanAddChild(pChildNode)) return;
  Children.push_back(pChildNode);
  // While some scene children are unlinked the counts differ and append order stands; during a
  // build that is already sibling order.
  if (static_cast<int>(Children.size()) == transform()->childCount()) {
    std::stable_sort(Children.begin(), Children.end(), [](const NodeBase* a, const NodeBase* b) {
      return a->transform()->GetSiblingIndex() < b->transform()->GetSiblingIndex();
    });
  }
}

void NodeBase::RegisterTick() {
  if (auto* tree = ParentBehaviourTree()) {
    if (!tree->OnTick) tree->OnTick = std::make_shared<TickSet>();
    tree->OnTick->Add(this);
  }
}

void NodeBase::UnregisterTick() {
  if (auto* tree = ParentBehaviourTree(); tree && tree->OnTick) tree->OnTick->Remove(this);
}

void NodeBase::Enter() {
  Initialize();
  // Tick and state come before Process, which may finish the node at once. Set afterwards, they
  // would leave an ended node ticking and marked Processing.
  RegisterTick();
  CurrentExecutionState = ExecutionState::Processing;
  Process();
}

void NodeBase::Finish(bool pDidSucceed) {
  CurrentExecutionState = pDidSucceed ? ExecutionState::Succeeded : ExecutionState::Failed;
  UnregisterTick();
  gameObject()->SetActive(false);
  // Comes last because a callback reads the state and may lead to this node being entered again;
  // cleanup after it would undo the new run.
  RaiseOnDidFinish();
}

void NodeBase::ActivateChildAndEnter(NodeBase* pNode) {
  if (pNode == nullptr) pNode = Child();
  if (pNode == nullptr) return;
  if (pNode->transform()->parent() != transform()) return;
  // Not forced, so in step-through mode the child may still be waiting when this returns.
  if (auto* tree = ParentBehaviourTree()) tree->ActivateNodeAndEnter(pNode, false);
}

void NodeBase::AddOnDidFinish(const FinishCallback& pCallback, NodeBase* pOwner) {
  onDidFinish.push_back({pCallback, engine::Ref<NodeBase>(pOwner), pOwner != nullptr});
}

void NodeBase::RemoveOnDidFinish(const FinishCallback& pCallback) {
  // Takes out the first match only: after two equal registrations, one removal leaves one.
  auto found = std::find_if(onDidFinish.begin(), onDidFinish.end(),
                            [&](const Registration& pRegistration) { return pRegistration.callback == pCallback; });
  if (found != onDidFinish.end()) onDidFinish.erase(found);
}

void NodeBase::RaiseOnDidFinish() {
  // Callbacks remove their own registration while this runs, so the loop needs a copy. One removed
  // during the pass is still called in it.
  const std::vector<Registration> snapshot = onDidFinish;
  for (const auto& registration : snapshot) {
    if (registration.owned && !registration.owner) continue;  // its node is gone
    registration.callback(this);
  }
}

void NodeBase::OnDestroy() {
  if (CurrentExecutionState == ExecutionState::Processing) OnRunCutShort();
  UnregisterTick();
  onDidFinish.clear();
}

NodeBase* CompositeNodeBase::GetChildAtIndex(int pIndex) const {
  if (pIndex < 0 || pIndex >= transform()->childCount()) return nullptr;
  engine::GameObject* scene = transform()->GetChild(pIndex)->gameObject();
  // Matched by object, as positions can differ: if scene child 0 has no node, index 1 finds
  // Children[0] and index 0 gives null.
  for (auto* child : Children) {
    if (child->gameObject() == scene) return child;
  }
  return nullptr;
}

void DecoratorNodeBase::Initialize() {
  if (auto* child = Child()) child->AddOnDidFinish(ChildCallback(), this);
}

void DecoratorNodeBase::HandleChildDidFinish(NodeBase* pChild) {
  // Removed first, since OnChildDidFinish may finish this node and lead to a new entry, whose
  // fresh registration a later removal would take away.
  pChild->RemoveOnDidFinish(ChildCallback());
  OnChildDidFinish(pChild);
}

void DecoratorNodeBase::OnChildDidFinish(NodeBase* pChild) {
  Finish(pChild->GetExecutionState() == ExecutionState::Succeeded);
}

void EventNode::Enter() {
  Initialize();
  RegisterTick();
}

void EventNode::OnEventWasThrown() {
  // Set before the child is entered, because a child ending at once calls Finish, whose result
  // must stand.
  CurrentExecutionState = ExecutionState::Processing;
  if (auto* child = Child()) {
    child->AddOnDidFinish(FinishCallback::From(this, &EventNode::OnChildDidFinish), this);
  }
  ActivateChildAndEnter();
}

void EventNode::OnChildDidFinish(NodeBase* pChild) {
  pChild->RemoveOnDidFinish(FinishCallback::From(this, &EventNode::OnChildDidFinish));
  Finish(true);
}

void EventNode::Finish(bool pDidSucceed) {
  CurrentExecutionState = pDidSucceed ? ExecutionState::Succeeded : ExecutionState::Failed;
  RaiseOnDidFinish();
}

}  // namespace vyk::quillon::behaviourtree
