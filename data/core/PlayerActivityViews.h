#pragma once
// The least of the player's activity records that the game data rules read, declared here as
// views (core/ISharedDataView.h) that the records of higher libraries implement: the player
// base's record (busy buildings), the army record (own outgoing marches) and the rally record
// (rallies a player leads). Read with IDataCenter::GetDataAs<View>(the record's KEY); the keys
// are the records' own.
//
// Main thread only (shared-data records).

#include <cstdint>
#include <optional>

#include "core/ISharedDataView.h"
#include "core/Point2D.h"

namespace vyk::quillon {

class IBusyBuildingsView : public virtual library::ISharedDataView {
 public:
  static constexpr const char* KEY = "VYK.Quillon.PlayerBaseSharedData";
  // The buildings of the base with an upgrade (construction included) or demolition timer running.
  virtual int32_t GetBusyBuildingCount() const = 0;
};

class IOutgoingMarchesView : public virtual library::ISharedDataView {
 public:
  static constexpr const char* KEY = "VYK.Quillon.ArmySharedData";
  // Where a march is: its current cell (each coordinate truncated toward zero) and whether it is
  // on its way.
  struct MarchPosition {
    library::Point2D cell;
    bool onItsWay = false;
  };
  // The player's own outgoing marches.
  virtual int32_t GetOwnOutgoingMarchCount() const = 0;
  // The march of that id (the player's or the alliance's); none when the record has no such march.
  virtual std::optional<MarchPosition> FindMarch(int64_t /*pArmyId*/) const { return std::nullopt; }
};

class IRallyLeadersView : public virtual library::ISharedDataView {
 public:
  static constexpr const char* KEY = "VYK.Quillon.RallySharedData";
  // The rallies led by the player whose start countdown has not finished.
  virtual int32_t GetStartingRalliesLedBy(int64_t pPlayerId) const = 0;
};

}  // namespace vyk::quillon
