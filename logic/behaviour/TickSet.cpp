/*
 * Keeps the live list apart from a per-call copy, so nodes may add or remove nodes while being
 * ticked.
 */
#include "logic/behaviour/TickSet.h"

#include <algorithm>

#include "logic/behaviour/NodeBase.h"

namespace vyk::quillon::behaviourtree {

bool TickSet::Contains(const NodeBase* pNode) const {
  return std::find(members.begin(), members.end(), pNode) != members.end();
}

void TickSet::Add(NodeBase* pNode) {
  if (pNode == nullptr || Contains(pNode)) return;
  members.push_back(pNode);
}

void TickSet::Remove(NodeBase* pNode) {
  auto found = std::find(members.begin(), members.end(), pNode);
  if (found == members.end()) return;
  members.erase(found);
  // Overwrites with null instead of erasing, so the running loop's indices stay valid.
  if (invoking) std::replace(snapshot.begin(), snapshot.end(), pNode, static_cast<NodeBase*>(nullptr));
}

void TickSet::Invoke(float pDeltaTime) {
  if (invoking) return;
  // Clears the flag on leaving, even when a Tick throws; otherwise later calls would return at
  // once.
  struct Guard {
    bool& flag;
    ~Guard() { flag = false; }
  } guard{invoking};
  invoking = true;
  snapshot.assign(members.begin(), members.end());
  for (size_t i = 0; i < snapshot.size(); ++i) {
    if (NodeBase* node = snapshot[i]) node->Tick(pDeltaTime);
  }
}

}  // namespace vyk::quillon::behaviourtree
