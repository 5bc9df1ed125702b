// The decorations of a 64 x 40 tile view over 200,000 decorations of a 4096 x 4096 map: the
// decoration table's bucket grid against a linear scan of every decoration that gives the same
// set (the decorations whose bucket lies in the view's bucket range).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <vector>

#include "core/Rectangle.h"
#include "core/SaturatingCast.h"
#include "core/VykRandom.h"
#include "bench/DecorationWorld.h"
#include "data/core/DecorationGameData.h"

namespace {

using vyk::quillon::DecorationGameData;
using vyk::quillon::data::DecorationData;

constexpr int32_t kMapSide = 4096;
constexpr int32_t kDecorations = 200000;
constexpr int32_t kViewWidth = 64;
constexpr int32_t kViewHeight = 40;
constexpr int32_t kViews = 64;

struct World {
  World() {
    vyk::library::VykRandom random(11);
    auto storage = bench::RandomDecorations(kMapSide, kDecorations, random);
    table = std::make_unique<DecorationGameData>(std::move(storage));
    for (int32_t i = 0; i < kViews; ++i) {
      views.emplace_back(random.Range(0, kMapSide - kViewWidth), random.Range(0, kMapSide - kViewHeight), kViewWidth,
                         kViewHeight);
    }
  }

  // What the grid answers: every decoration whose bucket is in [first, end) on both axes.
  void LinearScan(const vyk::library::Rectangle& pView, std::vector<const DecorationData*>& pOut) const {
    const auto* grid = table->GetDataGrid();
    const int32_t firstX = pView.TopLeft.x / grid->CellSize.x;
    const int32_t firstY = pView.TopLeft.y / grid->CellSize.y;
    const int32_t endX = (pView.TopLeft.x + pView.size.x) / grid->CellSize.x;
    const int32_t endY = (pView.TopLeft.y + pView.size.y) / grid->CellSize.y;
    for (const auto& decoration : table->Decorations()) {
      const auto bucket = grid->BucketOf(decoration);
      if (bucket.x >= firstX && bucket.x < endX && bucket.y >= firstY && bucket.y < endY) pOut.push_back(&decoration);
    }
  }

  std::unique_ptr<DecorationGameData> table;
  std::vector<vyk::library::Rectangle> views;
};

const World& TheWorld() {
  static const World world = [] {
    World made;
    // The two must agree before either is measured.
    for (const auto& view : made.views) {
      std::vector<const DecorationData*> fromGrid;
      std::vector<const DecorationData*> fromScan;
      made.table->GetDataGrid()->GetDataInTileArea(view, fromGrid);
      made.LinearScan(view, fromScan);
      std::sort(fromGrid.begin(), fromGrid.end());
      std::sort(fromScan.begin(), fromScan.end());
      if (fromGrid != fromScan || fromGrid.empty()) throw std::logic_error("the grid and the scan disagree");
    }
    return made;
  }();
  return world;
}

void BM_DecorationGridArea(benchmark::State& state) {
  const World& world = TheWorld();
  std::vector<const DecorationData*> found;
  size_t view = 0;
  for (auto _ : state) {
    found.clear();
    world.table->GetDataGrid()->GetDataInTileArea(world.views[view++ % world.views.size()], found);
    benchmark::DoNotOptimize(found.data());
  }
}
BENCHMARK(BM_DecorationGridArea);

void BM_DecorationLinearScanArea(benchmark::State& state) {
  const World& world = TheWorld();
  std::vector<const DecorationData*> found;
  size_t view = 0;
  for (auto _ : state) {
    found.clear();
    world.LinearScan(world.views[view++ % world.views.size()], found);
    benchmark::DoNotOptimize(found.data());
  }
}
BENCHMARK(BM_DecorationLinearScanArea);

}  // namespace
