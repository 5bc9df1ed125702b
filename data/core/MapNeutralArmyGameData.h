#pragma once
// MapNeutralArmyGameData: the neutral armies of the map, read from JSON text (the data import
// tool writes it; the loader does not read it): {"neutralArmyDataArray": [{"id", "name",
// "tribe", "level"}, ...]}.
//
// Guarantees: Create throws JsonTableError for malformed text or a member of the wrong kind (a
// null array element is skipped); GetNeutralArmyData answers the first entry in array order
// with the id, null when none.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "records/RecordTypes.h"
#include "data/core/JsonTableReader.h"

namespace vyk::quillon {

struct MapNeutralArmyData {
  int32_t Id = 0;
  data::Text Name;
  int32_t Tribe = 0;
  int32_t Level = 0;
};

class MapNeutralArmyGameData final {
 public:
  static std::shared_ptr<const MapNeutralArmyGameData> Create(std::string_view pJsonData);

  const MapNeutralArmyData* GetNeutralArmyData(int32_t pId) const;
  const std::vector<MapNeutralArmyData>& NeutralArmies() const { return neutralArmyDataArray; }

 private:
  std::vector<MapNeutralArmyData> neutralArmyDataArray;
};

}  // namespace vyk::quillon
