#pragma once
// AsyncAStar<TNode>: the A* search of AStar<TNode> spread over several frames.
//
// Initialize starts a search (discarding a running one); each frame the caller
// calls ExecuteSearchIteration with the nodes other work already took from the
// shared frame budget, until it returns true. At least one node is taken in
// every call, even when the budget is already used up. Then LastSearchResult
// and GetPath. The one-call ExecuteSearch does nothing here and answers
// PathNotFound.

#include <cstdint>

#include "core/AStar.h"

namespace vyk::library {

template <typename TNode>
class AsyncAStar : public AStar<TNode> {
  using Base = AStar<TNode>;

 public:
  struct AsyncStarSettings {
    TNode start{};
    TNode goal{};
    IAStarEnvironment<TNode>* environment = nullptr;
    int32_t maxNodesPerFrame = 0;
    int32_t maxNodesPerSearch = 0;
    AStarSearchResult result = AStarSearchResult::PathNotFound;
    bool hasFinished = true;
  };

  AsyncAStar(IAStarStorage<TNode>& pStorage, int32_t pNeighboursMax, int32_t pOpenListSize)
      : Base(pStorage, pNeighboursMax, pOpenListSize) {}

  AStarSearchResult ExecuteSearch(const TNode&, const TNode&, IAStarEnvironment<TNode>&, int32_t) override {
    return AStarSearchResult::PathNotFound;
  }

  void Initialize(const TNode& pStart, const TNode& pGoal, IAStarEnvironment<TNode>& pEnvironment,
                  int32_t pNodesMaxPerFrame, int32_t pNodesMax) {
    this->openlist.Clear();
    this->NodeClosedNum = 0;
    this->NodeVisitedNum = 0;
    this->storage.ResetForNewQuery();
    this->neighboursCostCache.Clear();
    currentSettings = AsyncStarSettings{pStart, pGoal, &pEnvironment, pNodesMaxPerFrame, pNodesMax,
                                        AStarSearchResult::PathNotFound, false};
    this->StartNode(pStart, pGoal, pEnvironment);
  }

  // True when the search has finished (in this call or before).
  bool ExecuteSearchIteration(int32_t pCurrentFrameExploredNodes) {
    NodesExpandedInLastFrameSearch = 0;
    if (currentSettings.hasFinished) return true;
    while (true) {
      if (currentSettings.maxNodesPerSearch < 0 ||
          this->NodeClosedNum >= static_cast<uint32_t>(currentSettings.maxNodesPerSearch)) {
        return Finish(AStarSearchResult::PartialPath);
      }
      const auto state = this->SearchStep(*currentSettings.environment, currentSettings.goal);
      ++this->NodeClosedNum;
      ++NodesExpandedInLastFrameSearch;
      if (state == Base::StepState::Found) return Finish(AStarSearchResult::PathFound);
      if (state == Base::StepState::NotFound) return Finish(AStarSearchResult::PathNotFound);
      if (static_cast<int64_t>(pCurrentFrameExploredNodes) + NodesExpandedInLastFrameSearch >=
          currentSettings.maxNodesPerFrame) {
        return false;
      }
    }
  }

  AStarSearchResult LastSearchResult() const { return currentSettings.result; }
  bool IsProcessing() const { return !currentSettings.hasFinished; }

  int32_t NodesExpandedInLastFrameSearch = 0;

 private:
  bool Finish(AStarSearchResult pResult) {
    currentSettings.hasFinished = true;
    currentSettings.result = pResult;
    return true;
  }

  AsyncStarSettings currentSettings;
};

}  // namespace vyk::library
