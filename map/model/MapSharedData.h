#pragma once
// MapSharedData: the map's published record of the entities the server reported for the
// downloaded area (bases, marches, stationary armies, resource fields, camps, relic cities; not
// the client's static terrain). MapSharedDataInternal holds the very table the server-side entity
// table works on, so readers always see the current entities, in table order.
//
// Main thread only.

#include <memory>
#include <vector>

#include "core/Point2D.h"
#include "core/TypeName.h"
#include "map/model/MapEntityTable.h"

namespace vyk::quillon::map {

class MapSharedData {
 public:
  static constexpr const char* KEY = "VYK.Quillon.MapSharedData";
  static constexpr library::Point2D MAP_SIZE_IN_TILES{768, 768};

  virtual ~MapSharedData() = default;
  // Appends every known entity.
  virtual void GetEntities(std::vector<MapEntityPtr>& pOutput) const = 0;
  // Appends the entities whose id has the type.
  virtual void GetEntities(std::vector<MapEntityPtr>& pOutput, MapEntityType pType) const = 0;
};

class MapSharedDataInternal final : public MapSharedData {
 public:
  MapSharedDataInternal() : data(std::make_shared<MapEntityTable>()) {}

  void GetEntities(std::vector<MapEntityPtr>& pOutput) const override {
    for (const auto& slot : *data) pOutput.push_back(slot.entity);
  }
  void GetEntities(std::vector<MapEntityPtr>& pOutput, MapEntityType pType) const override {
    for (const auto& slot : *data) {
      if (slot.id.Type == pType) pOutput.push_back(slot.entity);
    }
  }
  const std::shared_ptr<MapEntityTable>& Data() const { return data; }

 private:
  std::shared_ptr<MapEntityTable> data;
};

VYK_TYPE_NAME(MapSharedData, "VYK.Quillon.MapSharedData")

}  // namespace vyk::quillon::map
