/*
 * Takes ownership of the decoded table, then indexes it once by id and once in table order. The
 * indexes hold addresses of records inside storage, so storage must not change after the
 * constructor, and the pointers handed out last only as long as this object.
 */
#include "data/core/SlotGameData.h"

#include "data/core/TableFile.h"

namespace vyk::quillon {

SlotGameData::SlotGameData(data::SlotGameDataStorage pStorage) : storage(std::move(pStorage)) {
  if (!storage.slots) return;
  for (const auto& slot : *storage.slots) {
    if (!slot) continue;
    // A failed emplace means the id is already indexed. Throwing from the constructor means no
    // partly indexed table can be used.
    if (!slotById.emplace(slot->Id, &*slot).second) {
      throw SlotDataError("SlotsData.bytes: the slot id " + std::to_string(slot->Id) + " is used twice");
    }
    validSlotIds.push_back(slot->Id);
    slotsInOrder.push_back(&*slot);
  }
}

std::shared_ptr<const SlotGameData> SlotGameData::Create(const std::string& pBinaryData) {
  return std::make_shared<const SlotGameData>(DecodeTableFile<data::SlotGameDataStorage>(pBinaryData));
}

int32_t SlotGameData::GetSlotType(int32_t pSlotId) const {
  const data::SlotData* slot = GetSlotDataFromId(pSlotId);
  return slot ? slot->Type : NO_SLOT_TYPE;
}

const data::SlotData* SlotGameData::GetSlotDataFromId(int32_t pSlotId) const {
  auto found = slotById.find(pSlotId);
  return found == slotById.end() ? nullptr : found->second;
}

std::vector<int32_t> SlotGameData::GetSlotsOfType(int32_t pSlotType) const {
  std::vector<int32_t> ids;
  for (const auto* slot : slotsInOrder) {
    if (slot->Type == pSlotType) ids.push_back(slot->Id);
  }
  return ids;
}

int32_t SlotGameData::GetSlotCountForType(int32_t pSlotType) const {
  int32_t count = 0;
  for (const auto* slot : slotsInOrder) count += slot->Type == pSlotType ? 1 : 0;
  return count;
}

// Returns copies of the records, so the result stays valid after the table is gone, unlike the
// pointer from GetSlotDataFromId.
std::vector<data::SlotData> SlotGameData::GetAllSlotData() const {
  std::vector<data::SlotData> all;
  all.reserve(slotsInOrder.size());
  for (const auto* slot : slotsInOrder) all.push_back(*slot);
  return all;
}

}  // namespace vyk::quillon
