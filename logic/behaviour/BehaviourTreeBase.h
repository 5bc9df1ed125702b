#pragma once
// BehaviourTreeBase: a behaviour tree configured entirely in a scene. The tree is this
// component; every scene object below it carries one node (NodeBase.h) and the hierarchy is
// the tree. No code starts or queries a tree: it builds itself from the scene each time it is
// enabled, enters its roots, and ticks its running nodes once per frame with the scaled frame
// time.
//
// Building: the blackboard is the tree's model context, else the one on its own scene object
// (whose values are kept); a blackboard already set is cleared. Every node goes back to
// Unprocessed with its object inactive and its completion registrations cleared; NodeList
// lists the nodes depth first, a node before its children; all roots are built before any is
// entered; roots are entered at once (never held for a step). A scene object below the tree
// without a node is left out with its subtree (logged).
//
// Disabling stops the ticks; running nodes are cut short (OnRunCutShort releases what they hold)
// but keep their state until the next build.
//
// Ticking: OnTick (TickSet.h) holds each running node once; it calls a snapshot, so a node
// entered during a tick pass gets its first tick in the next frame. Idle nodes cost nothing per
// frame. A failure thrown by a node's Tick ends the pass and goes to the engine's frame guard.
//
// Step-through: while DebugMode is StepThrough, an entry that is not forced and whose node is
// neither a composite nor an event node is held in a queue (its object active and renamed
// "<Class> _willProcess") until StepThrough enters the oldest one. Enabling the tree resets
// DebugMode to None after the build.
//
// Copies (Instantiate): a copy keeps DebugMode; its blackboard, when a scene context copied with
// it, is that context's copy (else the same); it has a tick set of its own and nothing queued, and
// builds its own nodes when enabled.
//
// Main thread only.

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "core/IUIModelContext.h"
#include "core/Value.h"
#include "logic/behaviour/NodeBase.h"
#include "logic/behaviour/TickSet.h"
#include "platform/engine/Component.h"

namespace vyk::quillon::behaviourtree {

class BehaviourTreeBase : public engine::Cloneable<BehaviourTreeBase> {
 public:
  BehaviourTreeBase() = default;
  BehaviourTreeBase(const BehaviourTreeBase& pOther)
      : engine::Cloneable<BehaviourTreeBase>(pOther), DebugMode(pOther.DebugMode), Blackboard(pOther.Blackboard) {}
  BehaviourTreeBase& operator=(const BehaviourTreeBase&) = delete;
  void RemapCopiedParts(const engine::CloneRemap& pMap);
  enum class ExecutionMode : int32_t { None = 0, StepThrough = 1 };
  static constexpr const char* DEBUG_FILTER = "BehaviourTree";

  ExecutionMode DebugMode = ExecutionMode::None;
  std::vector<NodeBase*> NodeList;
  // The blackboard (a model context of the scene); null until set or adopted.
  library::IUIModelContext* Blackboard = nullptr;
  // Created by the first registration.
  std::shared_ptr<TickSet> OnTick;

  void BuildTree();
  void ActivateNodeAndEnter(NodeBase* pNode, bool pForceOverrideStepThrough);
  void EnableNodeAndWaitForStepThrough(NodeBase* pNode);
  void StepThrough();
  size_t PendingStepCount() const { return nextStepThroughNodes.size(); }

  void SetBlackboardValue(const std::string& pKey, const library::Value& pValue);
  template <class T>
  void SetBlackboardValue(const std::string& pKey, T pValue) {
    SetBlackboardValue(pKey, library::Value(std::move(pValue)));
  }
  void ClearBlackboardValue(const std::string& pKey);
  void RegisterForRuntimeHierarchyPreview(bool pToggle) { (void)pToggle; }

  std::string_view DebugFilter() const override { return DEBUG_FILTER; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void BuildNode(engine::GameObject* pObject);

  std::deque<engine::Ref<NodeBase>> nextStepThroughNodes;
  std::vector<engine::Ref<NodeBase>> builtNodes;
};

}  // namespace vyk::quillon::behaviourtree
