#pragma once
// AStar<TNode>: a generic A* search over any kind of map node.
//
// The user supplies the map (IAStarEnvironment: heuristic, goal test, neighbours
// with step costs) and the storage that keeps one AStarNode per map node for a
// query (IAStarStorage). ExecuteSearch runs in one call with a limit on the
// nodes taken; AsyncAStar spreads the same search over frames.
//
// When the goal is not reached (the limit ran out, or no route exists) the path
// still leads to the node taken so far with the lowest heuristic, so a caller
// can move towards the goal. GetPath writes the path from its end to the start.
//
// Costs are taken as the environment gives them: a cheaper route to a node
// already taken puts it back into the open list once; a route that is not
// strictly cheaper changes nothing.
//
// No lock: a search belongs to one thread.
//
//   AStar<Cell> search(storage, 8, 1024);
//   if (search.ExecuteSearch(start, goal, map, 5000) == AStarSearchResult::PathFound) {
//     std::vector<Cell> path;
//     search.GetPath(path);  // goal first, start last
//   }

#include <cstdint>
#include <vector>

#include "core/AStarNode.h"
#include "core/FasterList.h"
#include "core/PriorityHeap.h"

namespace vyk::library {

enum class AStarSearchResult : int32_t { PathNotFound = 0, PartialPath = 1, PathFound = 2 };

template <typename TNode>
struct NeighbourCost {
  TNode Node{};
  float Cost = 0;
  NeighbourCost() = default;
  NeighbourCost(TNode pNode, float pCost) : Node(std::move(pNode)), Cost(pCost) {}
  bool operator==(const NeighbourCost&) const = default;
};

template <typename TNode>
class IAStarStorage {
 public:
  virtual ~IAStarStorage() = default;
  // Forgets every search node of the previous query.
  virtual void ResetForNewQuery() = 0;
  virtual TNode GetMapNode(const AStarNode* pAStarNode) = 0;
  // The search node of a map node in this query, or null.
  virtual AStarNode* GetAStarNode(const TNode& pNode) = 0;
  // Makes and keeps the search node of a map node; it stays valid until the next query.
  virtual AStarNode* AddAStarNode(const TNode& pNode, AStarNode* pParent, float pG, float pH, float pF,
                                  bool pIsOpen) = 0;
};

template <typename TNode>
class IAStarEnvironment {
 public:
  virtual ~IAStarEnvironment() = default;
  virtual float HeuristicCost(const TNode& pNode, const TNode& pGoal) = 0;
  virtual bool GoalReached(const TNode& pNode, const TNode& pGoal) = 0;
  // Adds the neighbours of pNode with their step costs; pParent is the node the
  // search arrived from (pNode itself for the start).
  virtual void GetNeighbours(const TNode& pNode, const TNode& pParent, const TNode& pGoal,
                             FasterList<NeighbourCost<TNode>>& pNeighboursCostOutput) = 0;
};

template <typename TNode>
class AStar {
 public:
  enum class StepState : int32_t { Searching = 0, Found = 1, NotFound = 2 };

  AStar(IAStarStorage<TNode>& pStorage, int32_t pNeighboursMax, int32_t pOpenListSize)
      : storage(pStorage), openlist(pOpenListSize), neighboursCostCache(pNeighboursMax) {}
  virtual ~AStar() = default;

  virtual AStarSearchResult ExecuteSearch(const TNode& pStart, const TNode& pGoal,
                                          IAStarEnvironment<TNode>& pEnvironment, int32_t pNodesMax) {
    NodeClosedNum = 0;
    NodeVisitedNum = 0;
    openlist.Clear();
    neighboursCostCache.Clear();
    storage.ResetForNewQuery();
    StartNode(pStart, pGoal, pEnvironment);
    StepState state = StepState::Searching;
    do {
      if (pNodesMax < 0 || NodeClosedNum >= static_cast<uint32_t>(pNodesMax)) return AStarSearchResult::PartialPath;
      state = SearchStep(pEnvironment, pGoal);
      ++NodeClosedNum;
    } while (state == StepState::Searching);
    return state == StepState::Found ? AStarSearchResult::PathFound : AStarSearchResult::PathNotFound;
  }

  // Appends the map nodes from BestNode back to the start (start last); the
  // output is not emptied first. 0 when no search was ever started.
  template <typename Out>
  int32_t GetPath(Out& pPathOutput) {
    int32_t added = 0;
    for (const AStarNode* node = BestNode; node != nullptr; node = node->Parent) {
      pPathOutput.push_back(storage.GetMapNode(node));
      ++added;
    }
    return added;
  }

  AStarNode* BestNode = nullptr;
  uint32_t NodeClosedNum = 0;
  uint32_t NodeVisitedNum = 0;

 protected:
  void StartNode(const TNode& pStart, const TNode& pGoal, IAStarEnvironment<TNode>& pEnvironment) {
    const float h = pEnvironment.HeuristicCost(pStart, pGoal);
    AStarNode* start = storage.AddAStarNode(pStart, nullptr, 0.0f, h, h, true);
    PushInOpenList(start);
    BestNode = start;
  }

  StepState SearchStep(IAStarEnvironment<TNode>& pEnvironment, const TNode& pGoal) {
    if (openlist.Count() == 0) return StepState::NotFound;
    AStarNode* taken = PopFromOpenList();
    taken->Open = false;
    const TNode m = storage.GetMapNode(taken);
    if (pEnvironment.GoalReached(m, pGoal)) {
      BestNode = taken;
      return StepState::Found;
    }
    const TNode p = taken->Parent != nullptr ? storage.GetMapNode(taken->Parent) : m;
    neighboursCostCache.Clear();
    pEnvironment.GetNeighbours(m, p, pGoal, neighboursCostCache);
    for (int32_t i = 0; i < neighboursCostCache.Count(); ++i) {
      const NeighbourCost<TNode>& entry = neighboursCostCache[i];
      ++NodeVisitedNum;
      const float g = taken->G + entry.Cost;
      AStarNode* known = storage.GetAStarNode(entry.Node);
      if (known != nullptr) {
        if (g < known->G) {
          known->G = g;
          known->F = g + known->H;
          known->Parent = taken;
          if (known->Open) {
            OpenNodeUpdated(known);
          } else {
            known->Open = true;
            PushInOpenList(known);
          }
        }
      } else {
        const float h = pEnvironment.HeuristicCost(entry.Node, pGoal);
        PushInOpenList(storage.AddAStarNode(entry.Node, taken, g, h, g + h, true));
      }
    }
    if (taken->H < BestNode->H) BestNode = taken;
    return StepState::Searching;
  }

  AStarNode* PopFromOpenList() { return openlist.Pop(); }
  void PushInOpenList(AStarNode* pNode) { openlist.Push(pNode); }
  // The node's F got lower while it waits in the open list: sift it up.
  void OpenNodeUpdated(AStarNode* pNode) { openlist.BubbleUpItem(pNode); }

  IAStarStorage<TNode>& storage;
  PriorityHeap<AStarNode*, HeapCompare<AStarNode*>, AStarNodeHeapTracking> openlist;
  FasterList<NeighbourCost<TNode>> neighboursCostCache;
};

}  // namespace vyk::library
