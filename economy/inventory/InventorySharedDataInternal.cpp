/*
 * Stores held amounts in a two-level map, type then subtype, where each entry is a shared record
 * of a base amount, a production rate and a timestamp. Writes go through one update method that
 * changes an existing record in place, and reads ask the record for its quantity at that moment.
 * Assigned amounts live in a separate map of plain numbers and take no part in the held totals.
 */
#include "economy/inventory/InventorySharedDataInternal.h"

#include <limits>
#include <string>

#include "app/runtime/Time.h"

namespace vyk::quillon {

namespace {
// An empty entry's elapsed time: its quantity is 0 at every moment.
constexpr float EMPTY_ELAPSED = std::numeric_limits<float>::max();
}  // namespace

// The same clock stamps the entries and is handed to each record, so that both measure time from
// one source.
InventorySharedDataInternal::InventorySharedDataInternal(library::ITime* pTime)
    : timeControl(pTime != nullptr ? pTime : &library::Time::Default()) {}

// Returns a pointer to the map's own slot, or null when the type or subtype is absent. Use it at
// once: removing the entry leaves it dangling.
const std::shared_ptr<ObtainableProductionData>* InventorySharedDataInternal::Find(int32_t pType, int32_t pSubType) const {
  auto type = obtainableData.find(pType);
  if (type == obtainableData.end()) return nullptr;
  auto entry = type->second.find(pSubType);
  return entry == type->second.end() ? nullptr : &entry->second;
}

// An entry can exist with a quantity of 0, which counts as not having it. ItemExists answers
// whether there is an entry at all.
bool InventorySharedDataInternal::DoesPlayerHaveObtainable(int32_t pType, int32_t pSubType) const {
  return GetObtainableQuantity(pType, pSubType) > 0;
}

int64_t InventorySharedDataInternal::GetObtainableQuantity(int32_t pType, int32_t pSubType) const {
  const auto* entry = Find(pType, pSubType);
  return entry != nullptr ? (*entry)->Quantity() : 0;
}

// Appends to the output without clearing it and leaves out entries whose current quantity is not
// positive.
void InventorySharedDataInternal::GetObtainablesForType(int32_t pType, std::vector<data::Obtainable>& pOutput) const {
  auto type = obtainableData.find(pType);
  if (type == obtainableData.end()) return;
  for (const auto& [subType, entry] : type->second) {
    const int64_t quantity = entry->Quantity();
    if (quantity > 0) pOutput.push_back(data::Obtainable{pType, subType, quantity});
  }
}

void InventorySharedDataInternal::GetObtainablesForType(int32_t pType,
                                                        std::unordered_map<int32_t, int64_t>& pOutput) const {
  auto type = obtainableData.find(pType);
  if (type == obtainableData.end()) return;
  for (const auto& [subType, entry] : type->second) {
    const int64_t quantity = entry->Quantity();
    // A subtype already in the caller's map keeps its old value, because emplace does not
    // overwrite.
    if (quantity > 0) pOutput.emplace(subType, quantity);
  }
}

void InventorySharedDataInternal::GetAssignedObtainablesForType(int32_t pType,
                                                                std::unordered_map<int32_t, int64_t>& pOutput) const {
  auto type = assignedObtainableData.find(pType);
  if (type == assignedObtainableData.end()) return;
  // Assigned amounts are passed on unfiltered, zeros included.
  for (const auto& [subType, amount] : type->second) pOutput.emplace(subType, amount);
}

void InventorySharedDataInternal::GetVolatileObtainablesForType(int32_t pType,
                                                                std::vector<VolatileObtainable>& pOutput) const {
  auto type = obtainableData.find(pType);
  if (type == obtainableData.end()) return;
  for (const auto& [subType, entry] : type->second) {
    if (!entry->IsEmpty()) pOutput.emplace_back(pType, subType, entry);
  }
}

// Creates an empty entry when none exists, so a read here can add to Count. Later updates fill
// that same record in place.
VolatileObtainable InventorySharedDataInternal::GetVolatileObtainable(int32_t pType, int32_t pSubType) {
  if (const auto* entry = Find(pType, pSubType)) return VolatileObtainable(pType, pSubType, *entry);
  std::shared_ptr<ObtainableProductionData> record;
  UpdateObtainable(pType, pSubType, 0, 0.0F, EMPTY_ELAPSED, &record);
  return VolatileObtainable(pType, pSubType, record);
}

int64_t InventorySharedDataInternal::GetAssignedObtainableQuantity(int32_t pType, int32_t pSubType) const {
  auto type = assignedObtainableData.find(pType);
  if (type == assignedObtainableData.end()) return 0;
  auto entry = type->second.find(pSubType);
  return entry == type->second.end() ? 0 : entry->second;
}

int64_t InventorySharedDataInternal::GetAllObtainableQuantity(int32_t pType) const {
  auto type = obtainableData.find(pType);
  if (type == obtainableData.end()) return 0;
  uint64_t sum = 0;
  // Added as unsigned so that a huge total wraps instead of overflowing a signed integer.
  for (const auto& [subType, entry] : type->second) sum += static_cast<uint64_t>(entry->Quantity());
  return static_cast<int64_t>(sum);
}

void InventorySharedDataInternal::GetAllObtainables(std::vector<data::Obtainable>& pOutput,
                                                    const TypeFilter& pTypeFilter,
                                                    const PairFilter& pPairFilter) const {
  for (const auto& [type, entries] : obtainableData) {
    // An empty filter lets everything through. The type filter runs once per type and spares the
    // pair filter for the types it rejects.
    if (pTypeFilter && !pTypeFilter(type)) continue;
    for (const auto& [subType, entry] : entries) {
      if (pPairFilter && !pPairFilter(type, subType)) continue;
      const int64_t quantity = entry->Quantity();
      if (quantity > 0) pOutput.push_back(data::Obtainable{type, subType, quantity});
    }
  }
}

// Adds or updates one entry and returns whether its base amount or rate differs from before. A new
// entry counts as changed; a moved timestamp alone does not. If pRecord is given, it receives the
// record, new or existing.
bool InventorySharedDataInternal::UpdateObtainable(int32_t pType, int32_t pSubType, int64_t pBaseQuantity,
                                                   float pProductionPerSecond, float pElapsedSeconds,
                                                   std::shared_ptr<ObtainableProductionData>* pRecord) {
  auto& entries = obtainableData.try_emplace(pType).first->second;
  // Turns an age into a point on the local clock: at time 100, an elapsed 90 gives a timestamp of
  // 10.
  const float timestamp = timeControl->RealTime() - pElapsedSeconds;
  auto found = entries.find(pSubType);
  bool changed = true;
  if (found != entries.end()) {
    auto& record = found->second;
    changed = record->BaseAmount != pBaseQuantity || record->ProductionPerSecond != pProductionPerSecond;
    // The record is updated rather than replaced, so anyone holding a shared pointer to it sees
    // the new values.
    record->UpdateData(pBaseQuantity, pProductionPerSecond, timestamp);
    if (pRecord != nullptr) *pRecord = record;
  } else {
    auto record = std::make_shared<ObtainableProductionData>(pBaseQuantity, pProductionPerSecond, timestamp, timeControl);
    entries.insert_or_assign(pSubType, record);
    if (pRecord != nullptr) *pRecord = std::move(record);
  }
  return changed;
}

// Unlike GetVolatileObtainable, this does not look for an existing entry first: one already there
// is set back to 0 with no production.
std::shared_ptr<ObtainableProductionData> InventorySharedDataInternal::CreateObtainable(int32_t pType, int32_t pSubType) {
  std::shared_ptr<ObtainableProductionData> record;
  UpdateObtainable(pType, pSubType, 0, 0.0F, EMPTY_ELAPSED, &record);
  return record;
}

bool InventorySharedDataInternal::ItemExists(int32_t pType, int32_t pSubType) const {
  return Find(pType, pSubType) != nullptr;
}

// The type's own key stays in the map even when its last entry goes, and removing something absent
// does nothing.
void InventorySharedDataInternal::Remove(int32_t pType, int32_t pSubType) {
  auto type = obtainableData.find(pType);
  if (type != obtainableData.end()) type->second.erase(pSubType);
}

// Counts entries, not amounts, so those with a quantity of 0 are included.
size_t InventorySharedDataInternal::Count() const {
  size_t count = 0;
  for (const auto& [type, entries] : obtainableData) count += entries.size();
  return count;
}

}  // namespace vyk::quillon
