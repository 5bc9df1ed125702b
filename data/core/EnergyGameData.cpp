/*
 * Decodes the energy table and finds energies by id, answering a pointer into the table's own
 * storage that is valid only while the table lives.
 */
#include "data/core/EnergyGameData.h"

#include "data/core/TableFile.h"

namespace vyk::quillon {

std::shared_ptr<const EnergyGameData> EnergyGameData::Create(const std::string& pBinaryData) {
  return std::make_shared<const EnergyGameData>(DecodeTableFile<data::EnergyGameDataStorage>(pBinaryData));
}

const data::EnergyData* EnergyGameData::GetFromId(int32_t pEnergyId) const {
  auto found = storage.energyById.find(pEnergyId);
  return found == storage.energyById.end() || !found->second ? nullptr : &*found->second;
}

}  // namespace vyk::quillon
