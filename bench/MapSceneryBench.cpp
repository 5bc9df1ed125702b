// 100 pans of a 64 x 40 cell view over 200,000 decorations of a 768 x 768 map: the decoration
// controller's per-view update (area query, hand-back of cells that left, one load per new cell)
// against the plainest code doing the same work on a bare unordered map of cells. Loads are
// answered at once by a pool that keeps nothing, so both sides measure the table work alone.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "app/services/IGameData.h"
#include "core/Rectangle.h"
#include "core/VykRandom.h"
#include "bench/DecorationWorld.h"
#include "data/core/DecorationGameData.h"
#include "map/scenery/DecorationDataController.h"
#include "tests/app/NullGameData.h"

namespace {

using vyk::library::Point2D;
using vyk::library::Rectangle;
using vyk::quillon::DecorationGameData;
using vyk::quillon::IMapAssetManager;
using vyk::quillon::data::DecorationData;
using vyk::quillon::map::DecorationDataController;

constexpr int32_t kMapSide = 768;
constexpr int32_t kDecorations = 200000;
constexpr int32_t kViewWidth = 64;
constexpr int32_t kViewHeight = 40;
constexpr int32_t kPans = 100;

// A stand-in object: the controller only hands it to the pool, never reads it.
int gPlaceholder = 0;
vyk::engine::GameObject* Placeholder() { return reinterpret_cast<vyk::engine::GameObject*>(&gPlaceholder); }

class InstantPool final : public IMapAssetManager {
 public:
  vyk::quillon::MapSceneSpecifier* SceneSpecifier() const override { return nullptr; }
  void ActivateScene() override {}
  void DeactivateScene() override {}
  std::shared_ptr<vyk::library::ITask<void>> LoadMapGraphics() override { return nullptr; }
  void LoadTeleportPlacement(Callback) override {}
  void LoadBase(int32_t, Callback) override {}
  void LoadMarching(Callback) override {}
  void LoadStationary(Callback) override {}
  void LoadNeutralArmyCamp(int32_t, int32_t, int32_t, Callback) override {}
  void LoadResource(int32_t, int32_t, Callback) override {}
  void LoadStaticTerrain(const vyk::quillon::data::StaticTerrainData&, Callback) override {}
  void LoadDecoration(const DecorationData& pData, DidLoadAndInstantiateObjectAtPoint pCallback) override {
    ++loads;
    pCallback(Placeholder(), DecorationDataController::CellOf(pData));
  }
  void LoadRelicCity(const vyk::quillon::data::RelicCityMapData&, Callback) override {}
  void ReturnAsset(vyk::engine::GameObject*) override { ++returns; }

  int64_t loads = 0;
  int64_t returns = 0;
};

class Decorations final : public vyk::quillon::testing::NullGameData {
 public:
  std::shared_ptr<const DecorationGameData> Decoration() const override { return table; }
  std::shared_ptr<const DecorationGameData> table;
};

std::shared_ptr<Decorations> MakeWorld() {
  vyk::library::VykRandom random(17);
  auto storage = bench::RandomDecorations(kMapSide, kDecorations, random);
  auto world = std::make_shared<Decorations>();
  world->table = std::make_shared<const DecorationGameData>(std::move(storage));
  return world;
}

// A pan moves the view 5 cells right and 3 down, wrapping inside the map.
Rectangle ViewOf(int32_t pPan) {
  const int32_t x = (pPan * 5) % (kMapSide - kViewWidth);
  const int32_t y = (pPan * 3) % (kMapSide - kViewHeight);
  return Rectangle({x, y}, {kViewWidth, kViewHeight});
}

void BM_DecorationControllerPans(benchmark::State& pState) {
  auto world = MakeWorld();
  auto pool = std::make_shared<InstantPool>();
  for (auto _ : pState) {
    DecorationDataController controller(pool, world, nullptr);
    for (int32_t pan = 0; pan < kPans; ++pan) controller.UpdateDecorationData(ViewOf(pan));
    benchmark::DoNotOptimize(controller.Table().size());
  }
  pState.counters["loads"] = static_cast<double>(pool->loads) / static_cast<double>(pState.iterations());
}
BENCHMARK(BM_DecorationControllerPans)->Unit(benchmark::kMillisecond);

// The reference: the same query, hand-back and one-load-per-cell rule on a bare map.
void BM_PlainCellMapPans(benchmark::State& pState) {
  auto world = MakeWorld();
  auto pool = std::make_shared<InstantPool>();
  auto* grid = world->table->GetDataGrid();
  std::vector<const DecorationData*> found;
  std::vector<Point2D> gone;
  for (auto _ : pState) {
    std::unordered_map<Point2D, vyk::engine::GameObject*> cells;
    for (int32_t pan = 0; pan < kPans; ++pan) {
      const Rectangle view = ViewOf(pan);
      found.clear();
      grid->GetDataInTileArea(view, found);
      gone.clear();
      for (const auto& [cell, object] : cells) {
        if (!view.Contains(cell)) {
          pool->ReturnAsset(object);
          gone.push_back(cell);
        }
      }
      for (const Point2D& cell : gone) cells.erase(cell);
      for (const DecorationData* record : found) {
        const Point2D cell = DecorationDataController::CellOf(*record);
        if (cells.contains(cell)) continue;
        cells.emplace(cell, nullptr);
        pool->LoadDecoration(*record, [&cells](vyk::engine::GameObject* pObject, Point2D pCell) { cells[pCell] = pObject; });
      }
    }
    benchmark::DoNotOptimize(cells.size());
  }
}
BENCHMARK(BM_PlainCellMapPans)->Unit(benchmark::kMillisecond);

}  // namespace
