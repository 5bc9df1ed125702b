#pragma once
// MapJSONData: the world map's generation document "Map.json".
//
//   MapSpawnParameters.tsv      "variable" -> "value" (number or percentage), listed in
//                               `mapData` in row order, followed by 180 generated entries
//                               "resource_ring{r}_level{l}" (r 1..6, l 1..30) of value 10; 32 of the
//                               variables (player count, tile ratios, map width, the 14 ring
//                               ratios and start distances) drive the ring content (0 when absent)
//   MapGeneration.tsv           one row per "Ring" (1 to 14, each once): its trees, level band and
//                               spawn targets, (players x tile ratio x ring ratio) x amount percent
//                               in 32-bit floats, truncated; a target that is not finite or does
//                               not fit 32 bits stops the import naming the row
//   Map_AutoRealmSelection.tsv  "Evaluation", "RelativeLevel", "ValueMin", "ValueMax", "Points"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "records/RecordTypes.h"
#include "data/core/DictionaryExtensions.h"
#include "tools/import/tables/JsonView.h"

namespace vyk::import {

class CSVDataBag;

class MapJSONData {
 public:
  static constexpr std::string_view MAP_OUTPUT = "Map.json";
  static constexpr std::string_view MAP_SPAWN_PARAMETERS_SOURCE = "MapSpawnParameters.tsv";
  static constexpr std::string_view MAP_GENERATION_SOURCE = "MapGeneration.tsv";
  static constexpr std::string_view MAP_AUTOREALM_SOURCE = "Map_AutoRealmSelection.tsv";
  static constexpr int32_t RING_COUNT = 14;

  struct AutoRealmSelection {
    std::string Evaluation;
    int32_t RelativeLevel = 0;
    float ValueMin = 0.0F;
    float ValueMax = 0.0F;
    int64_t Points = 0;
  };

  explicit MapJSONData(CSVDataBag& pDataBag);
  // {"mapData": [{"Id", "Value"}], "generationByRing": {"1": {...}}, "autoRealmSelection": [...]}
  std::string SerializeJson() const;

  std::vector<quillon::GenericFloatData> mapData;
  // Ring number -> the ring's entries, in the order of the table above.
  quillon::data::Map<int32_t, JsonView::Json> generationByRing;
  std::vector<AutoRealmSelection> autoRealmSelection;
};

}  // namespace vyk::import
