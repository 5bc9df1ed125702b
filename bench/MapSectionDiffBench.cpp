// A full map view against the entity table: 5,000 records of which 4,500 are known, 500 new, and
// 500 known entities gone, alternating between two such views. MapSectionDataController is
// measured against the plainest diff over a std::unordered_map doing the same work (keep the
// known objects, build the new ones, drop the gone ones). allocs_per_step counts heap blocks per
// view: both build one block per new entity; the controller should add nothing once warm.

#include <benchmark/benchmark.h>

#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "bench/AllocationCounter.h"
#include "map/model/GenericMapEntity.h"
#include "map/model/MapSectionDataController.h"

namespace {

using vyk::quillon::map::EntityWrapperList;
using vyk::quillon::map::GenericMapEntity;
using vyk::quillon::map::IEntityDataWrapper;
using vyk::quillon::map::MapEntityId;
using vyk::quillon::map::MapEntityPtr;
using vyk::quillon::map::MapEntityType;

constexpr int64_t kKnown = 4500;
constexpr int64_t kChanged = 500;

class BenchEntity final : public GenericMapEntity {
 public:
  explicit BenchEntity(MapEntityId pId) : GenericMapEntity(pId, {static_cast<int32_t>(pId.Id % 768), 0}, 0) {}
};

class BenchWrapper final : public IEntityDataWrapper {
 public:
  explicit BenchWrapper(int64_t pId) : id(pId, MapEntityType::Resource) {}
  MapEntityId EntityId() const override { return id; }
  std::shared_ptr<GenericMapEntity> GetEntity() override { return std::make_shared<BenchEntity>(id); }
  MapEntityId id;
};

// View A: ids [0, 5000); view B: ids [500, 5500).
EntityWrapperList View(int64_t pFirst) {
  EntityWrapperList list;
  for (int64_t id = pFirst; id < pFirst + kKnown + kChanged; ++id) list.push_back(std::make_unique<BenchWrapper>(id));
  return list;
}

void BM_MapSectionDataControllerFullView(benchmark::State& state) {
  const EntityWrapperList a = View(0);
  const EntityWrapperList b = View(kChanged);
  vyk::quillon::map::MapSectionDataController controller;
  controller.UpdateSection(a, vyk::quillon::map::MapViewUpdateType::FullView);
  controller.UpdateSection(b, vyk::quillon::map::MapViewUpdateType::FullView);  // warm the scratch pools
  bool toA = true;
  int64_t steps = 0;
  const uint64_t before = bench::AllocationCount();
  for (auto _ : state) {
    controller.UpdateSection(toA ? a : b, vyk::quillon::map::MapViewUpdateType::FullView);
    toA = !toA;
    ++steps;
  }
  state.counters["allocs_per_step"] = bench::PerStep(before, steps);
  benchmark::DoNotOptimize(controller.MapEntityData().size());
}
BENCHMARK(BM_MapSectionDataControllerFullView);

// The reference: an unordered_map of the same entities, diffed by id.
void BM_PlainUnorderedMapDiff(benchmark::State& state) {
  const EntityWrapperList a = View(0);
  const EntityWrapperList b = View(kChanged);
  std::unordered_map<MapEntityId, MapEntityPtr> table;
  std::unordered_set<MapEntityId> inView;
  std::vector<MapEntityPtr> added, removed;
  const auto apply = [&](const EntityWrapperList& pView) {
    inView.clear();
    added.clear();
    removed.clear();
    for (const auto& record : pView) {
      inView.insert(record->EntityId());
      if (table.find(record->EntityId()) == table.end()) {
        MapEntityPtr entity = record->GetEntity();
        added.push_back(entity);
        table.emplace(record->EntityId(), std::move(entity));
      }
    }
    for (auto it = table.begin(); it != table.end();) {
      if (inView.count(it->first) == 0) {
        removed.push_back(it->second);
        it = table.erase(it);
      } else {
        ++it;
      }
    }
  };
  apply(a);
  apply(b);
  bool toA = true;
  int64_t steps = 0;
  const uint64_t before = bench::AllocationCount();
  for (auto _ : state) {
    apply(toA ? a : b);
    toA = !toA;
    ++steps;
  }
  state.counters["allocs_per_step"] = bench::PerStep(before, steps);
  benchmark::DoNotOptimize(table.size());
}
BENCHMARK(BM_PlainUnorderedMapDiff);

}  // namespace
