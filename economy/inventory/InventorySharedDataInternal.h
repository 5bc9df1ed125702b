#pragma once
// InventorySharedDataInternal: the inventory service's writable inventory, read by everyone else
// as InventorySharedData (data centre key "InventorySharedData", and once more per obtainable
// type under InventoryUtil::GetDataKey, data/core/PlayerHoldings.h).
//
//   - One entry per (type, sub type), types and sub types in insertion order. An update keeps
//     the entry's object, so handles (VolatileObtainable) see later updates; only a merge
//     removal or Clear drops entries (a handle taken before keeps a record that no longer
//     changes).
//   - UpdateObtainable reports a change when the base amount or the rate differ (exact float
//     comparison); a new timestamp alone is no change. Timestamp = RealTime - elapsed seconds.
//   - Quantity queries that list entries leave out quantities of 0 or below; single look-ups
//     and GetAllObtainableQuantity include them. Look-ups never create entries;
//     GetVolatileObtainable does (an empty entry that reads 0 for ever until updated).
//   - Clear drops the entries; the assigned table stays.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "app/runtime/ITime.h"
#include "core/DataContainer.h"
#include "core/IDataCenter.h"
#include "core/OrderedMap.h"
#include "data/core/PlayerHoldings.h"

namespace vyk::quillon {

class InventorySharedDataInternal final : public InventorySharedData {
 public:
  using Entries = library::OrderedMap<int32_t, library::OrderedMap<int32_t, std::shared_ptr<ObtainableProductionData>>>;
  using Assigned = library::OrderedMap<int32_t, library::OrderedMap<int32_t, int64_t>>;

  explicit InventorySharedDataInternal(library::ITime* pTime = nullptr);

  bool DoesPlayerHaveObtainable(int32_t pType, int32_t pSubType) const override;
  int64_t GetObtainableQuantity(int32_t pType, int32_t pSubType) const override;
  void GetObtainablesForType(int32_t pType, std::vector<data::Obtainable>& pOutput) const override;
  void GetObtainablesForType(int32_t pType, std::unordered_map<int32_t, int64_t>& pOutput) const override;
  void GetAssignedObtainablesForType(int32_t pType, std::unordered_map<int32_t, int64_t>& pOutput) const override;
  void GetVolatileObtainablesForType(int32_t pType, std::vector<VolatileObtainable>& pOutput) const override;
  VolatileObtainable GetVolatileObtainable(int32_t pType, int32_t pSubType) override;
  int64_t GetAssignedObtainableQuantity(int32_t pType, int32_t pSubType) const override;
  int64_t GetAllObtainableQuantity(int32_t pType) const override;
  void GetAllObtainables(std::vector<data::Obtainable>& pOutput, const TypeFilter& pTypeFilter,
                         const PairFilter& pPairFilter) const override;

  // Writers (the inventory service only).
  bool UpdateObtainable(int32_t pType, int32_t pSubType, int64_t pBaseQuantity, float pProductionPerSecond,
                        float pElapsedSeconds, std::shared_ptr<ObtainableProductionData>* pRecord = nullptr);
  std::shared_ptr<ObtainableProductionData> CreateObtainable(int32_t pType, int32_t pSubType);
  bool ItemExists(int32_t pType, int32_t pSubType) const;
  void Clear() { obtainableData.clear(); }
  void SetAssigned(Assigned pAssigned) { assignedObtainableData = std::move(pAssigned); }
  // Removes one entry, or a whole type.
  void Remove(int32_t pType, int32_t pSubType);
  void RemoveType(int32_t pType) { obtainableData.erase(pType); }
  const Entries& Data() const { return obtainableData; }
  // The number of entries of every type.
  size_t Count() const;

 private:
  const std::shared_ptr<ObtainableProductionData>* Find(int32_t pType, int32_t pSubType) const;

  Entries obtainableData;
  Assigned assignedObtainableData;
  library::ITime* timeControl;
};
VYK_TYPE_NAME(InventorySharedDataInternal, "VYK.Quillon.InventorySharedDataInternal")

}  // namespace vyk::quillon
