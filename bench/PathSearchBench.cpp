// A* on a 256x256 grid with 8 neighbours and ~20% blocked cells: the library's
// search (binary heap with in-place re-sorting of improved open nodes) against the
// same search written directly on std::priority_queue with lazy deletion.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <queue>
#include <vector>

#include "core/AStar.h"
#include "core/VykRandom.h"

namespace {

using vyk::library::AStar;
using vyk::library::AStarNode;
using vyk::library::AStarSearchResult;
using vyk::library::FasterList;
using vyk::library::IAStarEnvironment;
using vyk::library::IAStarStorage;
using vyk::library::NeighbourCost;

// A cell is one number, y * kSide + x, so x is the remainder and y the quotient of a division by
// kSide. Cell 515 is 2 * 256 + 3, that is x = 3, y = 2.
constexpr int32_t kSide = 256;
constexpr float kDiagonal = 1.41421356f;

struct Map {
  std::vector<uint8_t> blocked;
  Map() : blocked(static_cast<size_t>(kSide) * kSide, 0) {
    // The fixed seed gives both searches, and each run, the same obstacles.
    vyk::library::VykRandom random(7);
    for (auto& cell : blocked) cell = random.Range(0, 100) < 20 ? 1 : 0;
    // The first and last cells are the start and the goal, so they are opened whatever was drawn
    // for them.
    blocked.front() = 0;
    blocked.back() = 0;
  }
  // The bounds are tested before the index is formed; without them x = -1 would read the last cell
  // of the row above.
  bool Free(int32_t x, int32_t y) const {
    return x >= 0 && y >= 0 && x < kSide && y < kSide && blocked[static_cast<size_t>(y) * kSide + x] == 0;
  }
};

const Map& TheMap() {
  static const Map map;
  return map;
}

// The cost between two cells on an empty grid: as many diagonal steps as possible, then straight
// ones. For dx = 3 and dy = 1 it is 4 - 0.586 = 3.414, one diagonal and two straight steps.
// Blocked cells can just lengthen a route, so rounding aside it does not overestimate.
float Octile(int32_t a, int32_t b) {
  const float dx = static_cast<float>(std::abs(a % kSide - b % kSide));
  const float dy = static_cast<float>(std::abs(a / kSide - b / kSide));
  return (dx + dy) + (kDiagonal - 2.0f) * std::min(dx, dy);
}

// Both searches expand cells through this function, so they see the same neighbours, order and
// costs. A diagonal step is allowed even when the two cells beside it are blocked.
template <typename Emit>
void ForNeighbours(const Map& map, int32_t cell, Emit&& emit) {
  const int32_t x = cell % kSide;
  const int32_t y = cell / kSide;
  for (int32_t dy = -1; dy <= 1; ++dy) {
    for (int32_t dx = -1; dx <= 1; ++dx) {
      if ((dx == 0 && dy == 0) || !map.Free(x + dx, y + dy)) continue;
      emit((y + dy) * kSide + (x + dx), (dx != 0 && dy != 0) ? kDiagonal : 1.0f);
    }
  }
}

// Keeps one node per cell in a flat array that does not grow, so node pointers stay valid. A node
// counts for the current query if its stamp equals the generation, which lets a reset be one
// increment instead of clearing 65,536 entries.
class GridStorage : public IAStarStorage<int32_t> {
 public:
  GridStorage() : nodes(static_cast<size_t>(kSide) * kSide), stamps(nodes.size(), 0) {}
  void ResetForNewQuery() override { ++generation; }
  // The cell is the node's offset in the array, so the pointer must be one this storage handed
  // out.
  int32_t GetMapNode(const AStarNode* pNode) override { return static_cast<int32_t>(pNode - nodes.data()); }
  AStarNode* GetAStarNode(const int32_t& pNode) override {
    return stamps[static_cast<size_t>(pNode)] == generation ? &nodes[static_cast<size_t>(pNode)] : nullptr;
  }
  AStarNode* AddAStarNode(const int32_t& pNode, AStarNode* pParent, float pG, float pH, float pF,
                          bool pIsOpen) override {
    stamps[static_cast<size_t>(pNode)] = generation;
    AStarNode& node = nodes[static_cast<size_t>(pNode)];
    // The constructor takes F, H, G, the reverse of this method's G, H, F.
    node = AStarNode(pF, pH, pG, pIsOpen, pParent);
    return &node;
  }

 private:
  std::vector<AStarNode> nodes;
  std::vector<uint32_t> stamps;
  // Starts above the stamps' initial 0, so no cell looks visited at first.
  uint32_t generation = 1;
};

class GridEnvironment : public IAStarEnvironment<int32_t> {
 public:
  float HeuristicCost(const int32_t& pNode, const int32_t& pGoal) override { return Octile(pNode, pGoal); }
  bool GoalReached(const int32_t& pNode, const int32_t& pGoal) override { return pNode == pGoal; }
  void GetNeighbours(const int32_t& pNode, const int32_t&, const int32_t&,
                     FasterList<NeighbourCost<int32_t>>& out) override {
    ForNeighbours(TheMap(), pNode, [&](int32_t n, float c) { out.Add({n, c}); });
  }
};

// The reference: the same expansion rules on std::priority_queue, stale entries skipped.
float ReferenceSearch(int32_t start, int32_t goal, std::vector<float>& g, std::vector<uint8_t>& closed) {
  std::fill(g.begin(), g.end(), INFINITY);
  std::fill(closed.begin(), closed.end(), 0);
  using Entry = std::pair<float, int32_t>;
  // std::greater puts the smallest estimate on top; equal estimates are ordered by cell number.
  std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
  g[static_cast<size_t>(start)] = 0;
  open.push({Octile(start, goal), start});
  const Map& map = TheMap();
  while (!open.empty()) {
    const auto [f, cell] = open.top();
    open.pop();
    // An improved cell is pushed again and its old entry stays queued. If g fell from 5 to 4 with
    // 3 to go, the old entry holds 8 against 7 now and is skipped.
    if (f > g[static_cast<size_t>(cell)] + Octile(cell, goal)) continue;  // stale
    if (cell == goal) return g[static_cast<size_t>(cell)];
    closed[static_cast<size_t>(cell)] = 1;
    ForNeighbours(map, cell, [&](int32_t n, float c) {
      const float candidate = g[static_cast<size_t>(cell)] + c;
      if (candidate < g[static_cast<size_t>(n)]) {
        g[static_cast<size_t>(n)] = candidate;
        open.push({candidate + Octile(n, goal), n});
      }
    });
  }
  return -1;
}

constexpr int32_t kStart = 0;
constexpr int32_t kGoal = kSide * kSide - 1;

void BM_AStarLibrary(benchmark::State& state) {
  GridStorage storage;
  GridEnvironment environment;
  AStar<int32_t> search(storage, 8, 1024);
  for (auto _ : state) {
    const auto result = search.ExecuteSearch(kStart, kGoal, environment, kSide * kSide);
    if (result != AStarSearchResult::PathFound) state.SkipWithError("no path");
    benchmark::DoNotOptimize(search.BestNode->G);
  }
  state.counters["closed"] = static_cast<double>(search.NodeClosedNum);
  state.counters["cost"] = search.BestNode->G;
}
BENCHMARK(BM_AStarLibrary)->Unit(benchmark::kMillisecond);

void BM_AStarStdPriorityQueue(benchmark::State& state) {
  // Allocated once and refilled by each search, which needs one entry per cell.
  std::vector<float> g(static_cast<size_t>(kSide) * kSide);
  std::vector<uint8_t> closed(g.size());
  float cost = 0;
  for (auto _ : state) {
    cost = ReferenceSearch(kStart, kGoal, g, closed);
    if (cost < 0) state.SkipWithError("no path");
    benchmark::DoNotOptimize(cost);
  }
  state.counters["cost"] = cost;
}
BENCHMARK(BM_AStarStdPriorityQueue)->Unit(benchmark::kMillisecond);

}  // namespace
