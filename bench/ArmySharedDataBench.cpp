// The army shared data's two hot paths against the plainest code doing the same work:
//
//   BM_UpdatePersonalArmies     1,000 decoded marches (a third of them reinforcements, the rest
//                               attacks and gatherings) filed into a fresh record
//   BM_MapUpdateReference       the same records built and put into a std::map by id
//   BM_GetAllOutgoing           GetAllOutgoing<IReinforcementArmyData> over 1,000 personal and
//                               1,000 alliance marches into a reused list
//   BM_MapDynamicCastReference  the same walk over two std::maps with dynamic_pointer_cast
//
// The record and the reference build the same record objects, so the comparison measures the
// filing and the walk; each pair should stay within 1.5x.

#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <vector>

#include "map/armies/ArmySharedData.h"
#include "tests/app/FakeTime.h"

namespace {

using namespace vyk::quillon::army;
using vyk::library::Point2D;

std::vector<DetailedArmyData> Marches(int64_t pFirstId) {
  std::vector<DetailedArmyData> marches;
  marches.reserve(1000);
  for (int64_t i = 0; i < 1000; ++i) {
    DetailedArmyData data;
    data.ArmyId = pFirstId + i;
    data.Intent = i % 3 == 0 ? MarchIntent::Reinforcement : (i % 3 == 1 ? MarchIntent::Attack : MarchIntent::Gather);
    data.StartLocation = Point2D(static_cast<int32_t>(i % 100), 3);
    data.EndLocation = Point2D(40, static_cast<int32_t>(i % 50));
    data.Status = ArmyJourneyStatus::InProgress;
    data.Owner = std::make_shared<vyk::quillon::GenericPlayerData>(5, "owner", 1, 0, nullptr);
    data.TimeToArrive = std::make_shared<vyk::quillon::network::servermessages::ElapsedTimeData>(
        60000, vyk::quillon::network::RelativeTime(int64_t{30000}));
    marches.push_back(std::move(data));
  }
  return marches;
}

void BM_UpdatePersonalArmies(benchmark::State& pState) {
  vyk::library::testing::FakeTime time;
  const auto marches = Marches(1);
  for (auto _ : pState) {
    ArmySharedDataInternal shared(time);
    shared.UpdatePersonalArmies(marches, true, Point2D(0, 0));
    benchmark::DoNotOptimize(shared.PersonalCount());
  }
  pState.SetItemsProcessed(pState.iterations() * 1000);
}
BENCHMARK(BM_UpdatePersonalArmies);

void BM_MapUpdateReference(benchmark::State& pState) {
  vyk::library::testing::FakeTime time;
  const auto marches = Marches(1);
  for (auto _ : pState) {
    std::map<int64_t, std::shared_ptr<ArmyData>> map;
    for (const auto& march : marches) {
      auto record = ArmyDataFactory::CreateData(march, true, Point2D(0, 0), time);
      if (record) map[record->ArmyId()] = std::move(record);
    }
    benchmark::DoNotOptimize(map.size());
  }
  pState.SetItemsProcessed(pState.iterations() * 1000);
}
BENCHMARK(BM_MapUpdateReference);

void BM_GetAllOutgoing(benchmark::State& pState) {
  vyk::library::testing::FakeTime time;
  ArmySharedDataInternal shared(time);
  shared.UpdatePersonalArmies(Marches(1), true, Point2D(0, 0));
  shared.UpdateAllianceArmies(Marches(5001), true);
  std::vector<std::shared_ptr<IReinforcementArmyData>> out;
  out.reserve(1000);
  for (auto _ : pState) {
    out.clear();
    shared.GetAllOutgoing<IReinforcementArmyData>(out);
    benchmark::DoNotOptimize(out.data());
  }
  pState.SetItemsProcessed(pState.iterations() * 2000);
}
BENCHMARK(BM_GetAllOutgoing);

void BM_MapDynamicCastReference(benchmark::State& pState) {
  vyk::library::testing::FakeTime time;
  std::map<int64_t, std::shared_ptr<ArmyData>> personal, alliance;
  for (const auto& march : Marches(1)) personal[march.ArmyId] = ArmyDataFactory::CreateData(march, true, Point2D(0, 0), time);
  for (const auto& march : Marches(5001)) alliance[march.ArmyId] = ArmyDataFactory::CreateData(march, true, Point2D(0, 0), time);
  std::vector<std::shared_ptr<IReinforcementArmyData>> out;
  out.reserve(1000);
  for (auto _ : pState) {
    out.clear();
    for (const auto* map : {&personal, &alliance}) {
      for (const auto& [id, record] : *map) {
        if (!record->IsOwnedByPlayer()) continue;
        if (auto typed = std::dynamic_pointer_cast<IReinforcementArmyData>(record)) out.push_back(std::move(typed));
      }
    }
    benchmark::DoNotOptimize(out.data());
  }
  pState.SetItemsProcessed(pState.iterations() * 2000);
}
BENCHMARK(BM_MapDynamicCastReference);

}  // namespace
