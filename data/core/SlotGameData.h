#pragma once
// SlotGameData: the slots of the player base ("SlotsData.bytes", the Slots table of IGameData):
// numbered places with a slot type; a building fits a slot of its SlotType.
//
// Guarantees:
//   - Create decodes the file and indexes the slots by id in table order; a slot id that
//     repeats fails Create (SlotDataError naming the id); a file that does not decode fails
//     with GameDataLoadError. A list element stored without a record is skipped.
//   - The look-ups answer -1 (types) or null (records) for an id the table lacks; the list
//     answers are new lists in table order.
//
// Built on a loader pool thread; read only on the main thread; nothing changes after Create.

#include <cstdint>
#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "records/SlotGameDataStorage.h"

namespace vyk::quillon {

// A slot or zone table whose ids repeat.
class SlotDataError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class SlotGameData final {
 public:
  static constexpr int32_t NO_SLOT_TYPE = -1;

  explicit SlotGameData(data::SlotGameDataStorage pStorage);

  static std::shared_ptr<const SlotGameData> Create(const std::string& pBinaryData);

  int32_t GetSlotType(int32_t pSlotId) const;
  int32_t GetSlotTypeFromId(int32_t pSlotId) const { return GetSlotType(pSlotId); }
  const data::SlotData* GetSlotDataFromId(int32_t pSlotId) const;
  std::vector<int32_t> GetSlotsOfType(int32_t pSlotType) const;
  int32_t GetSlotCountForType(int32_t pSlotType) const;
  std::vector<int32_t> GetValidSlotIds() const { return validSlotIds; }
  std::vector<data::SlotData> GetAllSlotData() const;

  const data::SlotGameDataStorage& Storage() const { return storage; }
  size_t RowCount() const { return slotsInOrder.size(); }

 private:
  data::SlotGameDataStorage storage;
  std::unordered_map<int32_t, const data::SlotData*> slotById;
  std::vector<int32_t> validSlotIds;
  std::vector<const data::SlotData*> slotsInOrder;
};

}  // namespace vyk::quillon
