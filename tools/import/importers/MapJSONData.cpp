/*
 * Builds the map data from three tables in the constructor, and SerializeJson then writes the
 * result as one JSON object. The spawn table comes first because its values feed a lookup table
 * from which the ring targets and distances are computed. Each generation row becomes a finished
 * JSON entry keyed by ring number, while the realm selection rows are copied as records without
 * using the lookup. Faults throw straight out of the constructor, so no partly built object
 * exists.
 */
#include "tools/import/importers/MapJSONData.h"

#include <cmath>

#include <fmt/format.h>

#include "tools/import/importers/CombatResultsJSONData.h"
#include "tools/import/tables/CSVDataBag.h"

namespace vyk::import {

namespace {

// The 32 spawn parameters the ring content reads, each 0 until a row sets it.
quillon::data::Map<std::string, float> LookUpTable() {
  // These names must match the ones the constructor passes to at(), which throws std::out_of_range
  // for a missing key. Presetting them to 0 lets a spawn table omit a parameter.
  quillon::data::Map<std::string, float> table;
  for (const char* key : {"map_maxplayercount", "map_resourceplayer_tileratio", "map_PVEplayer_tileratio"}) {
    table[key] = 0.0F;
  }
  for (int32_t ring = 1; ring <= MapJSONData::RING_COUNT; ++ring) {
    table[fmt::format("ring{}_distribution_ratio", ring)] = 0.0F;
  }
  table["map_width"] = 0.0F;
  for (int32_t ring = 1; ring <= MapJSONData::RING_COUNT; ++ring) {
    table[fmt::format("map_ring{}_start_distancefromcenter", ring)] = 0.0F;
  }
  return table;
}

}  // namespace

MapJSONData::MapJSONData(CSVDataBag& pDataBag) {
  auto lookUp = LookUpTable();
  const CSVData& spawn = pDataBag.MapSpawn();
  for (int32_t row = 1; row < spawn.height(); ++row) {
    if (spawn.IsCellEmpty("variable", row)) continue;
    const std::string variable = spawn.GetCell("variable", row);
    const float value = spawn.GetCellAsPercent("value", row);
    // Every named row is kept, known or not. If a variable repeats, both rows stay in mapData
    // while the lookup holds the last value.
    mapData.push_back({variable, value});
    auto key = lookUp.find(variable);
    if (key != lookUp.end()) key->second = value;
  }
  // Appends 6 x 30 = 180 fixed entries of 10, from resource_ring1_level1 to
  // resource_ring6_level30, after the table's own rows. These bounds do not follow RING_COUNT.
  for (int32_t ring = 1; ring <= 6; ++ring) {
    for (int32_t level = 1; level <= 30; ++level) {
      mapData.push_back({fmt::format("resource_ring{}_level{}", ring, level), 10.0F});
    }
  }

  const CSVData& generation = pDataBag.MapGeneration();
  const float players = lookUp.at("map_maxplayercount");
  for (int32_t row = 1; row < generation.height(); ++row) {
    const int32_t ring = generation.GetCellAsInt("Ring", row);
    // Must precede the lookups below, whose keys exist only for rings 1 to RING_COUNT.
    if (ring < 1 || ring > RING_COUNT) {
      throw generation.Fault("Ring", row, "no such map ring", fmt::format("1 to {}", RING_COUNT));
    }
    if (generationByRing.contains(ring)) throw generation.Fault("Ring", row, "the map ring is defined twice",
                                                                CellExpectation::Unique);
    const float ratio = lookUp.at(fmt::format("ring{}_distribution_ratio", ring));
    // Computed in 32-bit floats, in this order, then truncated toward zero.
    const auto target = [&](const char* pTileRatio, const char* pPercent) {
      // With 1000 players, a tile ratio of 2, a ring ratio of 0.25 and a row percentage of 0.5,
      // the target is 500 x 0.5 = 250. A parameter left at 0 makes the target 0.
      const float value = (players * lookUp.at(pTileRatio) * ratio) * generation.GetCellAsPercent(pPercent, row);
      // Converting an out-of-range float to an integer is undefined, so this comes before the
      // cast. The upper bound is exclusive because 2147483647 has no exact 32-bit float, while
      // -2147483648 does and is allowed.
      if (!std::isfinite(value) || value < -2147483648.0F || value >= 2147483648.0F) {
        throw generation.Fault(pPercent, row, fmt::format("map ring {}: the spawn target is {}", ring, value),
                               "a 32-bit number");
      }
      return static_cast<int32_t>(value);
    };
    JsonView::Json entries = JsonView::Json::object();
    entries["ResourceTree"] = generation.GetCell("ResourceTree", row);
    entries["ResourceSpawnTarget"] = target("map_resourceplayer_tileratio", "ResourceAmountPercent");
    entries["RaiderCampTree"] = generation.GetCell("RaiderCampTree", row);
    entries["RaiderCampSpawnTarget"] = target("map_PVEplayer_tileratio", "RaiderAmountPercent");
    entries["LevelMin"] = generation.GetCellAsInt("LevelMin", row);
    entries["LevelMax"] = generation.GetCellAsInt("LevelMax", row);
    entries["startDistanceFromCenter"] =
        JsonView::ShortestDouble(lookUp.at(fmt::format("map_ring{}_start_distancefromcenter", ring)));
    // A ring ends one unit before the next begins: if ring 2 starts at 120, ring 1 ends at 119.
    // The outermost ring has no successor and ends at half the map width, so 500 for a width of
    // 1000.
    const float end = ring + 1 <= RING_COUNT
                          ? lookUp.at(fmt::format("map_ring{}_start_distancefromcenter", ring + 1)) - 1.0F
                          : lookUp.at("map_width") * 0.5F;
    entries["endDistanceFromCenter"] = JsonView::ShortestDouble(end);
    generationByRing.try_emplace(ring, std::move(entries));
  }

  const CSVData& realms = pDataBag.MapAutoRealm();
  for (int32_t row = 1; row < realms.height(); ++row) {
    // Rows without an evaluation are skipped; the rest keep table order, and repeats are allowed.
    if (realms.IsCellEmpty("Evaluation", row)) continue;
    autoRealmSelection.push_back({realms.GetCell("Evaluation", row), realms.GetCellAsInt("RelativeLevel", row),
                                  realms.GetCellAsPercent("ValueMin", row), realms.GetCellAsPercent("ValueMax", row),
                                  realms.GetCellAsLong("Points", row)});
  }
}

std::string MapJSONData::SerializeJson() const {
  JsonView::Json view = JsonView::Json::object();
  view["mapData"] = CombatResultsJSONData::GenericFloatJson(mapData);
  JsonView::Json rings = JsonView::Json::object();
  // JSON object keys must be strings, so ring 3 is written under "3". The entries are copied,
  // leaving the object unchanged for another call.
  for (const auto& [ring, entries] : generationByRing) rings[std::to_string(ring)] = entries;
  view["generationByRing"] = std::move(rings);
  JsonView::Json realms = JsonView::Json::array();
  for (const auto& realm : autoRealmSelection) {
    realms.push_back({{"Evaluation", realm.Evaluation},
                      {"RelativeLevel", realm.RelativeLevel},
                      {"ValueMin", JsonView::ShortestDouble(realm.ValueMin)},
                      {"ValueMax", JsonView::ShortestDouble(realm.ValueMax)},
                      {"Points", realm.Points}});
  }
  view["autoRealmSelection"] = std::move(realms);
  return JsonView::Text(view);
}

}  // namespace vyk::import
