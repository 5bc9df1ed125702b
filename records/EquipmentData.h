#pragma once
// One piece of hero equipment, as the data build reads it from the equipment table: its id, the
// name designers know it by, its level and coin value, and its name and description texts.

#include <cstdint>
#include <string>
#include <utility>

namespace vyk::quillon::data {

struct EquipmentData {
  EquipmentData() = default;
  EquipmentData(int32_t pID, std::string pDebugName, int32_t pLevel, int32_t pCoinValue, std::string pNameTextID,
                std::string pDescriptionTextID)
      : ID(pID),
        DebugName(std::move(pDebugName)),
        Level(pLevel),
        CoinValue(pCoinValue),
        NameTextID(std::move(pNameTextID)),
        DescriptionTextID(std::move(pDescriptionTextID)) {}

  int32_t ID = 0;
  std::string DebugName;
  int32_t Level = 0;
  int32_t CoinValue = 0;
  std::string NameTextID;
  std::string DescriptionTextID;

  friend bool operator==(const EquipmentData&, const EquipmentData&) = default;
};

}  // namespace vyk::quillon::data
