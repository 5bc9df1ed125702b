#pragma once
// NodeBase: a node of the scene-configured behaviour tree (BehaviourTreeBase.h), one component
// on each scene object below the tree; the scene hierarchy is the tree.
//
// Calling order for one node: the parent (or the tree, for a root) calls the tree's
// ActivateNodeAndEnter; Enter runs Initialize, registers Tick on the tree, sets Processing and
// runs Process; Tick then runs once per frame until Finish; Finish sets the result, removes the
// Tick, deactivates the node's scene object and raises OnDidFinish, on which the parent goes on.
//
// Children: the nodes on the scene objects directly below this node's object, in sibling order,
// as far as CanAddChild accepts them (an action none, a decorator or event node the first, a
// composite all). Unlinked scene children are still built (and listed by the tree) but never
// entered.
//
// OnDidFinish: a registration made twice runs twice; a registration of a node that has been
// destroyed is skipped. Every tree build clears the registrations (a parent cut short by a
// disabled tree never hears a stale child).
//
// Copies (Instantiate): every node derives from engine::Cloneable<Self, Base>. A copy keeps the
// settings and starts as a node that never ran (Unprocessed, no completion registrations); once the
// subtree is copied, its links (Children, its tree) point at the copies made with it, so a copied
// tree runs its own nodes. A node holding other scene parts remaps them in its RemapCopiedParts.
//
// Main thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "core/Delegate.h"
#include "platform/engine/CloneRemap.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

namespace vyk::quillon::behaviourtree {

class BehaviourTreeBase;

class NodeBase : public engine::Component {
 public:
  enum class ExecutionState : int32_t { Succeeded = 0, Failed = 1, Processing = 2, Unprocessed = 3 };
  enum class ValidityState : int32_t { Valid = 0, Invalid = 1 };
  using FinishCallback = library::Delegate<void(NodeBase*)>;

  NodeBase() = default;
  // The settings and links; the run state starts afresh (see the header comment).
  NodeBase(const NodeBase& pOther)
      : engine::Component(pOther), ID(pOther.ID), Children(pOther.Children), parentBehaviourTree(pOther.parentBehaviourTree) {}
  NodeBase& operator=(const NodeBase&) = delete;
  // Points the copy's links at the copies made with it; a node holding more scene parts extends it.
  virtual void RemapCopiedParts(const engine::CloneRemap& pMap);

  int32_t ID = 0;
  ExecutionState CurrentExecutionState = ExecutionState::Unprocessed;
  std::vector<NodeBase*> Children;

  virtual void Enter();
  virtual void Initialize() {}
  virtual void Process() {}
  virtual void Tick(float pDeltaTime) { (void)pDeltaTime; }
  virtual void Finish(bool pDidSucceed);
  virtual bool CanAddChild(NodeBase* pChild) { (void)pChild; return true; }
  // Called when a run of this node is cut short (its tree disabled, rebuilt or destroyed while it
  // runs): releases what the run holds. Nothing by default.
  virtual void OnRunCutShort() {}
  // Event nodes and composites are entered at once in step-through mode.
  virtual bool IsEventNode() const { return false; }
  virtual bool IsComposite() const { return false; }

  BehaviourTreeBase* ParentBehaviourTree() const { return parentBehaviourTree.Get(); }
  ExecutionState GetExecutionState() const { return CurrentExecutionState; }
  ValidityState CurrentValidityState() const { return ValidityState::Valid; }
  bool IsValid() const { return true; }
  // The first linked child, or null.
  NodeBase* Child() const { return Children.empty() ? nullptr : Children.front(); }
  // The class name without its namespaces ("Wait").
  std::string ClassName() const;

  // Building (by the tree).
  void BuildTree(BehaviourTreeBase* pParentBehaviourTree, std::vector<NodeBase*>& pNodeList);
  void Setup(BehaviourTreeBase* pParentBehaviourTree);
  void RegisterToParent();
  void UnregisterFromParent();
  void AppendChild(NodeBase* pChildNode);

  // Enters one of its own children (the first with none given), through the tree, when it is a
  // node of a direct scene child of this node's object; otherwise nothing.
  void ActivateChildAndEnter(NodeBase* pNode = nullptr);

  // OnDidFinish: pOwner (when given) is the node the callback belongs to.
  void AddOnDidFinish(const FinishCallback& pCallback, NodeBase* pOwner = nullptr);
  void RemoveOnDidFinish(const FinishCallback& pCallback);
  size_t OnDidFinishCount() const { return onDidFinish.size(); }

  std::string_view DebugFilter() const override { return "BehaviourTree"; }

 protected:
  void RaiseOnDidFinish();
  void RegisterTick();
  void UnregisterTick();
  void OnDestroy() override;

 private:
  struct Registration {
    FinishCallback callback;
    engine::Ref<NodeBase> owner;
    bool owned = false;
  };
  engine::Ref<BehaviourTreeBase> parentBehaviourTree;
  std::vector<Registration> onDidFinish;
};

// Leaves: accept no child.
class ActionNodeBase : public NodeBase {
 public:
  bool CanAddChild(NodeBase*) override { return false; }
};

class CompositeNodeBase : public NodeBase {
 public:
  bool CanAddChild(NodeBase*) override { return true; }
  bool IsComposite() const override { return true; }
  // The linked child whose object is the scene child at pIndex, or null.
  NodeBase* GetChildAtIndex(int pIndex) const;
};

// One child, heard once per run: registered at the decorator's entry, removed when it reports.
class DecoratorNodeBase : public NodeBase {
 public:
  void Initialize() override;
  bool CanAddChild(NodeBase*) override { return Children.empty(); }
  // Base form: finish with success exactly when the child succeeded.
  virtual void OnChildDidFinish(NodeBase* pChild);

 protected:
  void HandleChildDidFinish(NodeBase* pChild);
  FinishCallback ChildCallback() { return FinishCallback::From(this, &DecoratorNodeBase::HandleChildDidFinish); }
};

// One child, started by an event. Entering only starts listening (Tick registered, state
// unchanged); each event sets Processing and enters the child; the child's end finishes the
// node with success, while it keeps listening (its Tick and its object stay).
class EventNode : public NodeBase {
 public:
  void Enter() override;
  void Finish(bool pDidSucceed) override;
  bool CanAddChild(NodeBase*) override { return Children.empty(); }
  bool IsEventNode() const override { return true; }
  void OnEventWasThrown();

 private:
  void OnChildDidFinish(NodeBase* pChild);
};

}  // namespace vyk::quillon::behaviourtree
