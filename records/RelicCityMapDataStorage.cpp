/*
 * Builds a placement from a map id and a definition's reference, hashing the reference into the
 * second id; nothing is entered in the storage's maps.
 */
#include "records/RelicCityMapDataStorage.h"

#include "records/CSVToJSONUtil.h"

namespace vyk::quillon::data {

RelicCityMapData RelicCityMapData::FromReference(int32_t pRelicCityId, std::string_view pReference,
                                                 library::SerializablePoint2D pLocation,
                                                 const std::vector<library::SerializablePoint2D>& pOverlappedTiles) {
  RelicCityMapData placement;
  placement.RelicCityId = pRelicCityId;
  placement.RelicCityGdId = CSVToJSONUtil::GetStringHash(pReference);
  placement.Location = pLocation;
  // Assigning engages the optional, so an empty cell list becomes an empty array, not an absent
  // one.
  placement.OverlappedTiles = pOverlappedTiles;
  return placement;
}

}  // namespace vyk::quillon::data
