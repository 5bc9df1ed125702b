#pragma once
// TickSet: the tick callbacks of a behaviour tree's running nodes, as a set: a node is a member
// at most once however often it is added; one removal removes it. Invoke calls a snapshot of the
// members in the order they were added: a node added during an invocation is first called by the
// next one; a node removed during an invocation is not called again in it (so a node destroyed
// on the way is never reached); a nested Invoke does nothing.
//
// It does the work of a delegate set at the cost of a plain loop: members are the nodes
// themselves (their virtual Tick), the snapshot a reused buffer of pointers.
//
// Main thread only.

#include <vector>

namespace vyk::quillon::behaviourtree {

class NodeBase;

class TickSet {
 public:
  void Add(NodeBase* pNode);
  void Remove(NodeBase* pNode);
  bool Contains(const NodeBase* pNode) const;
  int InvocationCount() const { return static_cast<int>(members.size()); }
  void Invoke(float pDeltaTime);

 private:
  std::vector<NodeBase*> members;
  std::vector<NodeBase*> snapshot;
  bool invoking = false;
};

}  // namespace vyk::quillon::behaviourtree
