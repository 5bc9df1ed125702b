/*
 * Exercises the A* search, its version spread over several calls, and the grid. A search asks an
 * environment for costs and neighbours and keeps its nodes in a storage, and the tests supply
 * simple versions of both: a hand-drawn graph for awkward orders and a straight chain where node
 * counts are easy to predict. Paths come back from the end node to the start. The grid tests check
 * borders, matching, access and the text form.
 */
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <gtest/gtest.h>

#include "core/AStar.h"
#include "core/AsyncAStar.h"
#include "core/Grid.h"

namespace vyk::library {
namespace {

// Storage of one query: a search node per map node.
template <typename TNode>
class MapStorage : public IAStarStorage<TNode> {
 public:
  // Frees the search nodes of the previous query, so pointers to them end here. Both maps are
  // cleared together because owners refers to nodes held by the other.
  void ResetForNewQuery() override {
    nodes.clear();
    owners.clear();
  }
  TNode GetMapNode(const AStarNode* pNode) override { return owners.at(pNode); }
  // Null tells the search that this map node has not been reached in the current query.
  AStarNode* GetAStarNode(const TNode& pNode) override {
    auto it = nodes.find(pNode);
    return it == nodes.end() ? nullptr : it->second.get();
  }
  AStarNode* AddAStarNode(const TNode& pNode, AStarNode* pParent, float pG, float pH, float pF, bool pOpen) override {
    auto& slot = nodes[pNode];
    // The constructor takes F, H, G while this method receives G, H, F, so the order is turned
    // round here. Each node is allocated separately, which keeps its address valid as parent and
    // as key in owners while the map grows.
    slot = std::make_unique<AStarNode>(pF, pH, pG, pOpen, pParent);
    owners[slot.get()] = pNode;
    return slot.get();
  }

 private:
  std::map<TNode, std::unique_ptr<AStarNode>> nodes;
  std::map<const AStarNode*, TNode> owners;
};

// A small directed graph with a hand-given heuristic per node.
class GraphEnvironment : public IAStarEnvironment<char> {
 public:
  std::map<char, float> h;
  std::multimap<char, std::pair<char, float>> edges;
  // Counts how often a node is expanded, which makes a reopened node visible as a count of 2.
  std::map<char, int> expansions;

  // A node without an entry gets 0. The count check comes first so that operator[] does not add
  // one.
  float HeuristicCost(const char& pNode, const char&) override { return h.count(pNode) ? h[pNode] : 0.0f; }
  bool GoalReached(const char& pNode, const char& pGoal) override { return pNode == pGoal; }
  void GetNeighbours(const char& pNode, const char&, const char&, FasterList<NeighbourCost<char>>& out) override {
    ++expansions[pNode];
    auto range = edges.equal_range(pNode);
    // Edges of one node come out in the order they were listed, as a multimap keeps equal keys in
    // insertion order.
    for (auto it = range.first; it != range.second; ++it) out.Add({it->second.first, it->second.second});
  }
};

// A chain 0 -> 1 -> ... -> n-1 with unit costs.
class ChainEnvironment : public IAStarEnvironment<int> {
 public:
  explicit ChainEnvironment(int pLength) : length(pLength) {}
  float HeuristicCost(const int& pNode, const int& pGoal) override { return static_cast<float>(std::abs(pGoal - pNode)); }
  bool GoalReached(const int& pNode, const int& pGoal) override { return pNode == pGoal; }
  void GetNeighbours(const int& pNode, const int&, const int&, FasterList<NeighbourCost<int>>& out) override {
    // The last node has no neighbour, so a goal at or beyond length cannot be reached.
    if (pNode + 1 < length) out.Add({pNode + 1, 1.0f});
  }
  int length;
};

TEST(AStarSearch, NodeLimitZeroGivesPartialPathWithTheStartAlone) {
  MapStorage<int> storage;
  ChainEnvironment chain(5);
  AStar<int> search(storage, 4, 16);
  std::vector<int> path;
  EXPECT_EQ(search.GetPath(path), 0);  // no search started yet
  // With a limit of 0 no node is taken, yet the start is already known and forms a path of one. A
  // negative limit gives the same result.
  EXPECT_EQ(search.ExecuteSearch(0, 4, chain, 0), AStarSearchResult::PartialPath);
  EXPECT_EQ(search.NodeClosedNum, 0u);
  EXPECT_EQ(search.GetPath(path), 1);
  EXPECT_EQ(path, std::vector<int>{0});
  EXPECT_EQ(search.ExecuteSearch(0, 4, chain, -1), AStarSearchResult::PartialPath);
}

TEST(AStarSearch, StartIsGoal) {
  MapStorage<int> storage;
  ChainEnvironment chain(5);
  AStar<int> search(storage, 4, 16);
  EXPECT_EQ(search.ExecuteSearch(2, 2, chain, 1), AStarSearchResult::PathFound);
  EXPECT_EQ(search.NodeClosedNum, 1u);
  std::vector<int> path{99};
  EXPECT_EQ(search.GetPath(path), 1);
  EXPECT_EQ(path, (std::vector<int>{99, 2}));  // appended, not replaced
}

TEST(AStarSearch, UnreachableGoalLeadsToTheClosestNode) {
  MapStorage<char> storage;
  GraphEnvironment graph;
  // G has no incoming edge. When the open nodes run out, the path leads to the taken node with the
  // lowest heuristic, A with 3 against B with 5 and S with 9.
  graph.h = {{'S', 9}, {'A', 3}, {'B', 5}, {'G', 0}};
  graph.edges = {{'S', {'A', 1}}, {'S', {'B', 1}}, {'B', {'S', 1}}};
  AStar<char> search(storage, 4, 16);
  EXPECT_EQ(search.ExecuteSearch('S', 'G', graph, 100), AStarSearchResult::PathNotFound);
  std::vector<char> path;
  EXPECT_EQ(search.GetPath(path), 2);
  EXPECT_EQ(path, (std::vector<char>{'A', 'S'}));
  EXPECT_EQ(search.NodeClosedNum, 4u);  // S, A, B, then the empty open list
  EXPECT_EQ(search.NodeVisitedNum, 3u);
}

TEST(AStarSearch, CheaperRouteReopensATakenNodeOnceAndResortsIt) {
  MapStorage<char> storage;
  GraphEnvironment graph;
  // X is taken early through the expensive edge; B then finds it cheaper (reopened),
  // and D improves it again while it waits (re-sorted, not pushed twice).
  graph.h = {{'S', 0}, {'X', 0}, {'A', 20}, {'B', 20}, {'D', 0}, {'G', 0}};
  // X is taken first at G = 10. Through A and B it then costs 2 + 2.5 = 4.5 and is reopened, and D
  // is taken before it at 2.5 and lowers it to 3. X is expanded a second time and reaches the goal
  // at 3 + 100 = 103. The heuristic falling from 20 to 0 over a cheap edge is what lets X be taken
  // too early.
  graph.edges = {{'S', {'X', 10}}, {'S', {'A', 1}}, {'X', {'G', 100}}, {'A', {'B', 1}},
                 {'B', {'X', 2.5f}}, {'B', {'D', 0.5f}}, {'D', {'X', 0.5f}}};
  AStar<char> search(storage, 4, 16);
  ASSERT_EQ(search.ExecuteSearch('S', 'G', graph, 100), AStarSearchResult::PathFound);
  EXPECT_EQ(graph.expansions['X'], 2);
  std::vector<char> path;
  search.GetPath(path);
  EXPECT_EQ(path, (std::vector<char>{'G', 'X', 'D', 'B', 'A', 'S'}));
  EXPECT_FLOAT_EQ(search.BestNode->G, 103.0f);
  EXPECT_FALSE(search.BestNode->Open);
}

TEST(AStarNodeOrder, NanCountsLowestAndNullHighest) {
  AStarNode a(1, 0, 0, true, nullptr), b(2, 0, 0, true, nullptr);
  // NaN is false in ordinary comparisons and would give the open list no consistent order.
  // CompareTo places it below numbers and equal to another NaN.
  AStarNode nan(std::numeric_limits<float>::quiet_NaN(), 0, 0, true, nullptr);
  AStarNode nan2 = nan;
  EXPECT_EQ(a.CompareTo(&b), -1);
  EXPECT_EQ(b.CompareTo(&a), 1);
  EXPECT_EQ(a.CompareTo(&a), 0);
  // The result 1 places a node after null.
  EXPECT_EQ(a.CompareTo(nullptr), 1);
  EXPECT_EQ(nan.CompareTo(&a), -1);
  EXPECT_EQ(a.CompareTo(&nan), 1);
  EXPECT_EQ(nan.CompareTo(&nan2), 0);
}

TEST(AsyncAStarSearch, SpreadsTheSearchOverFrames) {
  MapStorage<int> storage;
  ChainEnvironment chain(12);
  AsyncAStar<int> search(storage, 4, 16);
  EXPECT_FALSE(search.IsProcessing());
  // On this class the one-shot call reports PathNotFound although the chain reaches the goal; a
  // search runs through Initialize and repeated iterations.
  EXPECT_EQ(search.ExecuteSearch(0, 11, chain, 100), AStarSearchResult::PathNotFound);
  // Takes at most 5 nodes per call and 100 in total. The 12 nodes of the chain need calls of 5, 5
  // and 2, and the third returns true.
  search.Initialize(0, 11, chain, 5, 100);
  EXPECT_TRUE(search.IsProcessing());
  EXPECT_FALSE(search.ExecuteSearchIteration(0));
  EXPECT_EQ(search.NodesExpandedInLastFrameSearch, 5);
  EXPECT_FALSE(search.ExecuteSearchIteration(0));
  EXPECT_TRUE(search.ExecuteSearchIteration(0));
  EXPECT_EQ(search.NodesExpandedInLastFrameSearch, 2);
  EXPECT_EQ(search.LastSearchResult(), AStarSearchResult::PathFound);
  EXPECT_FALSE(search.IsProcessing());
  std::vector<int> path;
  EXPECT_EQ(search.GetPath(path), 12);
  EXPECT_EQ(path.front(), 11);
  EXPECT_EQ(path.back(), 0);
  // A call after the end changes nothing.
  EXPECT_TRUE(search.ExecuteSearchIteration(0));
  EXPECT_EQ(search.NodesExpandedInLastFrameSearch, 0);
}

TEST(AsyncAStarSearch, GoalAsTheFifthNodeOfACallFinishesThatCall) {
  MapStorage<int> storage;
  ChainEnvironment chain(10);
  AsyncAStar<int> search(storage, 4, 16);
  search.Initialize(0, 9, chain, 5, 100);
  EXPECT_FALSE(search.ExecuteSearchIteration(0));
  // The goal is the tenth node and so the fifth of the second call. Reaching it must end the
  // search in that call and not ask for another one.
  EXPECT_TRUE(search.ExecuteSearchIteration(0));
  EXPECT_EQ(search.NodesExpandedInLastFrameSearch, 5);
  EXPECT_EQ(search.LastSearchResult(), AStarSearchResult::PathFound);
}

TEST(AsyncAStarSearch, BudgetAndLimits) {
  MapStorage<int> storage;
  ChainEnvironment chain(10);
  AsyncAStar<int> search(storage, 4, 16);
  AsyncAStar<int> fresh(storage, 4, 16);
  EXPECT_TRUE(fresh.ExecuteSearchIteration(0));  // never initialised: nothing to run

  search.Initialize(0, 9, chain, 5, 100);
  EXPECT_FALSE(search.ExecuteSearchIteration(50));  // the budget is spent, one node still runs
  EXPECT_EQ(search.NodesExpandedInLastFrameSearch, 1);
  // The argument is the part of the per-call budget already used: 5 - 3 leaves two nodes. With 50
  // nothing is left, but one node is still taken, so the search keeps moving.
  EXPECT_FALSE(search.ExecuteSearchIteration(3));
  EXPECT_EQ(search.NodesExpandedInLastFrameSearch, 2);

  search.Initialize(0, 9, chain, 5, 3);  // a new search discards the running one
  EXPECT_EQ(search.NodeClosedNum, 0u);
  // The limit of 3 is reached after nodes 0, 1 and 2. The path back from 2 therefore has three
  // entries.
  EXPECT_TRUE(search.ExecuteSearchIteration(0));
  EXPECT_EQ(search.LastSearchResult(), AStarSearchResult::PartialPath);
  std::vector<int> path;
  EXPECT_EQ(search.GetPath(path), 3);  // the closest node taken: 2

  // Node 42 lies outside the chain of 10. The per-call budget of 100 lets a single call take the
  // whole chain and find nothing left to open.
  search.Initialize(0, 42, chain, 100, 100);
  EXPECT_TRUE(search.ExecuteSearchIteration(0));
  EXPECT_EQ(search.LastSearchResult(), AStarSearchResult::PathNotFound);
}

TEST(GridArea, BordersAndMatches) {
  Grid<int> grid(10, 10);
  EXPECT_EQ(grid.Size(), Point2D(10, 10));
  // The area covers 2 to 8 on both axes. A border of 2 widens it to 0 to 10, which just fits; a
  // border of 3 would reach from -1 to 11.
  EXPECT_TRUE(grid.IsAreaInGrid(Rectangle(2, 2, 6, 6), 2));
  EXPECT_FALSE(grid.IsAreaInGrid(Rectangle(2, 2, 6, 6), 3));
  EXPECT_TRUE(grid.IsAreaInGrid(Rectangle(0, 0, 0, 0), 0));
  // An empty area lies inside the grid but matches nothing, even though the tiles are 0.
  EXPECT_FALSE(grid.DoesAreaMatch(Rectangle(0, 0, 0, 0), 0, 0));
  EXPECT_TRUE(grid.DoesAreaMatch(Rectangle(0, 0, 10, 10), 0, 0));
  EXPECT_FALSE(grid.IsAreaInGrid(Rectangle(0, 0, 11, 1), 0));
  EXPECT_FALSE(grid.IsAreaInGrid(Rectangle(-1, 0, 1, 1), 0));
  grid(3, 4) = 7;
  // The area spans x 2 to 4 and y 2 to 4, so it contains the tile with 7 and no longer matches 0.
  EXPECT_FALSE(grid.DoesAreaMatch(Rectangle(2, 2, 3, 3), 0, 0));
  EXPECT_TRUE(grid.DoesAreaMatch(Rectangle(3, 4, 1, 1), 7, 0));
  // The tile itself matches, but a border of 5 around x = 3 would start at -2, outside the grid.
  EXPECT_FALSE(grid.DoesAreaMatch(Rectangle(3, 4, 1, 1), 7, 5));
}

TEST(GridTiles, AccessRemoveClearAndText) {
  EXPECT_THROW(Grid<int>(0, 5), OverflowError);
  EXPECT_THROW(Grid<int>(Point2D(5, -1)), OverflowError);
  Grid<int> grid(Point2D(3, 2));
  grid.SetEntityAtPosition(5, {2, 1});
  grid(0, 0) = 5;
  grid(1, 0) = 4;
  EXPECT_EQ(grid.GetEntityAtPosition({2, 1}), 5);
  EXPECT_THROW(grid(3, 0), IndexOutOfRangeError);
  EXPECT_THROW(grid(0, -1), IndexOutOfRangeError);
  EXPECT_THROW(grid.GetEntityAtPosition({0, 2}), IndexOutOfRangeError);
  EXPECT_TRUE(grid.IsInsideGrid({2, 1}));
  EXPECT_FALSE(grid.IsInsideGrid({2, 2}));
  // The text runs column by column: one line per x, with the y values in order, closed by a
  // carriage return. The 5 at (2, 1) is therefore the second digit of the third line.
  EXPECT_EQ(grid.ToString(), "50\r40\r05\r");
  // Removes by value, so both tiles holding 5 are reset and not just the one named. Passing a tile
  // of the grid itself also checks that resetting it does not change the value still being
  // searched for.
  grid.Remove(grid(0, 0));
  EXPECT_EQ(grid.ToString(), "00\r40\r00\r");
  grid.Clear();
  EXPECT_EQ(grid.ToString(), "00\r00\r00\r");
}

}  // namespace
}  // namespace vyk::library
