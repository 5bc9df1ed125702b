#pragma once
// TechSharedDataInternal: the research service's writable record of the player's technologies,
// read by everyone else as TechSharedData ("TechSharedData").
//
//   - One record per technology, in insertion order (the table order of the queries); a change
//     stores a new record under the id.
//   - OrderedTechs: the records whose CompletionTime is above 0 (running, or ended and waiting
//     for the local completion), earliest first; rebuilt by UpdatedOrderedTechs. Equal moments
//     keep the table order.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "app/runtime/ITime.h"
#include "core/OrderedMap.h"
#include "data/core/TechSharedData.h"

namespace vyk::quillon {

class TechSharedDataInternal final : public TechSharedData {
 public:
  using Record = std::shared_ptr<const UserTechInfo>;
  explicit TechSharedDataInternal(library::ITime* pTime = nullptr);

  Record GetUserTech(int32_t pTechID) const override;
  std::vector<Record> GetUserTechList() const override;
  Record GetNextCompletedTech() const override;
  void GetAllTechsInProgress(std::vector<Record>& pOutput) const override;

  void Reset();
  Record ReceiveTechInfo(int64_t pUserId, int32_t pTechId, int32_t pLevel, float pCompletionTime);
  void UpdatedOrderedTechs();
  void UpdateCompletedTechInfo(int32_t pTechId, int32_t pLevel);
  void UpdateTechCompletionTimestamp(int32_t pTechId, float pTimestamp);
  const std::vector<Record>& OrderedTechs() const { return techsOrderedByTimestamp; }
  size_t Count() const { return userTechs.size(); }

 private:
  float Now() const { return timeControl->RealTime(); }

  library::OrderedMap<int32_t, Record> userTechs;
  std::vector<Record> techsOrderedByTimestamp;
  library::ITime* timeControl;
};
VYK_TYPE_NAME(TechSharedDataInternal, "VYK.Quillon.TechSharedDataInternal")

}  // namespace vyk::quillon
