// Decoding a synthetic map view of 100, 1,000 and 5,000 entities, and of 1,000
// and 10,000 entities whose lists come in short interleaved runs: our
// table-driven decoder (building the client's records) against the parser
// that protoc generates for the same .proto mirror, on the same bytes.
// Target: ours within 1.5x of the generated parser.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "codec/DocumentCodec.h"

#ifdef VYK_BENCH_PROTOBUF_MIRROR
#include "MapView.pb.h"
#endif

namespace {

using namespace vyk::quillon::network::servermessages::protobuf;

// prefix + number, without operator+ on a temporary (GCC 12 misreports it at -O3).
std::string Label(const char* prefix, int64_t number) {
  std::string text(prefix);
  text += std::to_string(number);
  return text;
}

GeneralEntityData MakeBasic(int64_t id) {
  GeneralEntityData b;
  b.EntityId = id;
  b.CellX = static_cast<int32_t>(id % 1000);
  b.CellY = static_cast<int32_t>((id * 7) % 1000);
  return b;
}

AllianceDisplayData MakeAlliance(int64_t id) {
  AllianceDisplayData a;
  a.Id = 100000 + id % 50;
  a.Name = Label("Alliance ", id % 50);
  a.Tag = Label("A", id % 50);
  a.BannerId = static_cast<int32_t>(id % 9);
  a.ColorId = static_cast<int32_t>(id % 5);
  return a;
}

// Entity i of a view whose entities are spread over the six lists the way a busy
// area looks: mostly bases and resource fields, some armies, camps and cities.
void AddEntity(MapViewData& v, int i) {
  const int64_t id = 1000000 + i;
  switch (i % 10) {
    case 0: case 1: case 2: {
      MapBaseEntityData b;
      b.Basic = MakeBasic(id);
      b.PlayerId = id * 3;
      b.PlayerName = Label("Player", i);
      b.BaseLevel = i % 30;
      if (i % 2 == 0) b.Alliance = MakeAlliance(id);
      v.BaseBuildings.push_back(std::move(b));
      break;
    }
    case 3: case 4: case 5: {
      ResourceEntityData r;
      r.Basic = MakeBasic(id);
      r.ResourceType = i % 4;
      r.ResourceLevel = 1 + i % 6;
      r.ResourceQuantityAtLootStart = 10000 + i;
      if (i % 3 == 0) {
        r.PlayerId = id * 3;
        r.PlayerName = Label("Gatherer", i);
        r.ArmyId = id * 5;
        r.RemainingTime = 60000;
        r.TotalTime = 120000;
        r.LootingArmyCapacity = 5000;
      }
      v.ResourceBuildings.push_back(std::move(r));
      break;
    }
    case 6: {
      MarchingArmyEntityData m;
      m.Basic = MakeBasic(id);
      m.ArmyId = id * 5;
      m.Intent = 2;
      m.PlayerId = id * 3;
      m.PlayerName = Label("Marcher", i);
      m.Alliance = MakeAlliance(id);
      m.DestinationX = 10;
      m.DestinationY = 20;
      m.RemainingTime = 30000;
      m.FractionTowardsDestination = 0.25F;
      v.MarchingArmies.push_back(std::move(m));
      break;
    }
    case 7: {
      StationaryArmyEntityData s;
      s.Basic = MakeBasic(id);
      s.PlayerId = id * 3;
      s.ArmyId = id * 5;
      s.PlayerName = Label("Camper", i);
      v.StationaryArmies.push_back(std::move(s));
      break;
    }
    case 8: {
      RaiderCampEntityData c;
      c.Basic = MakeBasic(id);
      c.ArmyId = id * 5;
      c.ArmyTypeId = 4;
      c.Level = 1 + i % 20;
      c.Health = 100000;
      v.NeutralArmyCamps.push_back(std::move(c));
      break;
    }
    default: {
      RelicCityEntityData r;
      r.Basic = MakeBasic(id);
      r.ReferenceId = i;
      r.AllianceId = 7;
      r.ProtectedTimestamp = 1767225600000;
      v.RelicCities.push_back(std::move(r));
      break;
    }
  }
}

// The view with each list in one run, as the encoder writes it.
std::string SyntheticView(int entities) {
  MapViewData v;
  v.UpdateType = 0;
  v.KingdomId = 3;
  for (int i = 0; i < entities; ++i) AddEntity(v, i);
  return vyk::codec::EncodeMapView(v);
}

// The same entities with the lists' runs cut short: one encoded view per entity,
// concatenated (a valid body that merges into one view), so a list's elements come in
// runs of one to three between elements of the other lists.
std::string InterleavedView(int entities) {
  std::string body;
  for (int i = 0; i < entities; ++i) {
    MapViewData one;
    if (i == 0) one.KingdomId = 3;
    AddEntity(one, i);
    body += vyk::codec::EncodeMapView(one);
  }
  return body;
}

void DecodeOurs(benchmark::State& state, const std::string& body) {
  for (auto _ : state) {
    auto result = vyk::codec::DecodeMapView(body);
    if (!result.ok()) {
      state.SkipWithError(result.error().message.c_str());
      break;
    }
    benchmark::DoNotOptimize(result);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(body.size()));
}

void BM_DecodeMapView(benchmark::State& state) {
  DecodeOurs(state, SyntheticView(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_DecodeMapView)->Arg(100)->Arg(1000)->Arg(5000);

// Lists cut into short runs: decoding stays linear in the entities (about as fast per
// byte as the single-run view, and within 1.5x of the generated parser on these bytes).
void BM_DecodeMapViewInterleaved(benchmark::State& state) {
  DecodeOurs(state, InterleavedView(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_DecodeMapViewInterleaved)->Arg(1000)->Arg(10000);

#ifdef VYK_BENCH_PROTOBUF_MIRROR
void DecodeGenerated(benchmark::State& state, const std::string& body) {
  for (auto _ : state) {
    mirror::MapViewData message;
    if (!message.ParseFromString(body)) {
      state.SkipWithError("generated parser refused the body");
      break;
    }
    benchmark::DoNotOptimize(message);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(body.size()));
}

void BM_DecodeMapViewGeneratedParser(benchmark::State& state) {
  DecodeGenerated(state, SyntheticView(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_DecodeMapViewGeneratedParser)->Arg(100)->Arg(1000)->Arg(5000);

void BM_DecodeMapViewInterleavedGeneratedParser(benchmark::State& state) {
  DecodeGenerated(state, InterleavedView(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_DecodeMapViewInterleavedGeneratedParser)->Arg(1000)->Arg(10000);
#endif

}  // namespace
