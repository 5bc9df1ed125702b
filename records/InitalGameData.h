#pragma once
// The starting state of a new account, as the data import tool writes it: the buildings placed
// on the base, the slot zones already open and the starting army. (The names keep the data
// files' spelling.)

#include <cstdint>

namespace vyk::quillon::data {

struct InitalBuildingData {
  int32_t BuildingType = 0;  // a building type id
  int32_t Level = 0;         // the starting level
  int32_t SlotId = 0;        // the base slot it stands on
};

struct InitalZoneData {
  int32_t Id = 0;                         // a slot zone id
  int32_t InitializedWithNewAccount = 0;  // non-zero: open on a new account
};

struct InitalArmyData {
  int32_t VehicleType = 0;  // a unit type id
  int32_t Quantity = 0;
};

}  // namespace vyk::quillon::data
