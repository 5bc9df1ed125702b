#pragma once
// AStarNode: the path search's record of one map node (costs, open flag, parent).
//
// Ordered by F, lowest first; a NaN F counts lower than any number and equal to
// another NaN, so the open list stays a strict weak order whatever the costs.
// The storage of a query owns its nodes; the search only points at them.

namespace vyk::library {

struct AStarNode {
  float F = 0;
  float H = 0;
  float G = 0;
  bool Open = false;
  AStarNode* Parent = nullptr;

  AStarNode() = default;
  AStarNode(float pF, float pH, float pG, bool pIsOpen, AStarNode* pParent)
      : F(pF), H(pH), G(pG), Open(pIsOpen), Parent(pParent) {}
  virtual ~AStarNode() = default;

  // 1 for no other node; otherwise -1, 0 or 1 by F.
  virtual int CompareTo(const AStarNode* pOther) const {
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

}  // namespace vyk::library
