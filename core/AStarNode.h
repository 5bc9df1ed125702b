#pragma once
// AStarNode: the path search's record of one map node (costs, open flag, parent).
//
// Ordered by F, lowest first; a NaN F counts lower than any number and equal to
// another NaN, so the open list stays a strict weak order whatever the costs.
// The storage of a query owns its nodes (a storage may derive from AStarNode to
// keep more per node); the search only points at them.

#include <cstdint>

namespace vyk::library {

struct AStarNode {
  float F = 0;
  float H = 0;
  float G = 0;
  bool Open = false;
  AStarNode* Parent = nullptr;
  // The node's place in the open list while it waits there (-1 otherwise),
  // kept by the open list so that an improved node is re-sorted in O(log n).
  int32_t HeapIndex = -1;

  AStarNode() = default;
  AStarNode(float pF, float pH, float pG, bool pIsOpen, AStarNode* pParent)
      : F(pF), H(pH), G(pG), Open(pIsOpen), Parent(pParent) {}

  // 1 for no other node; otherwise -1, 0 or 1 by F. Not virtual: the open list
  // calls it O(log n) times per node taken, and it must inline.
  int CompareTo(const AStarNode* pOther) const {
    if (pOther == nullptr) return 1;
    const float a = F;
    const float b = pOther->F;
    if (a < b) return -1;
    if (a > b) return 1;
    if (a == b) return 0;
    const bool aNan = a != a;
    const bool bNan = b != b;
    if (aNan) return bNan ? 0 : -1;
    return 1;
  }
};

// Lets the open list record each node's place in the node itself.
struct AStarNodeHeapTracking {
  static void SetIndex(AStarNode* pNode, int32_t pIndex) { pNode->HeapIndex = pIndex; }
  static int32_t GetIndex(const AStarNode* pNode) { return pNode->HeapIndex; }
};

}  // namespace vyk::library
