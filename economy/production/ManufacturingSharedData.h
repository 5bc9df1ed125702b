#pragma once
// The manufacturing queues as the client mirrors them: IManufacturingData (one queue),
// ManufacturingSharedData (the published record, data-centre key KEY) and its writable form
// ManufacturingSharedDataInternal.
//
//   - A queue's countdown (RemainingTime) runs on the record's time source from the remaining
//     seconds it was given, clamped into [0, total]; the queue is finished when it reads 0.
//   - UpdateManufacturing of a known id keeps the same queue object and replaces its
//     countdown, timer id, obtainable and premium cost; an unknown id is added at the end.
//   - RemoveFinishedManufacturings moves every finished queue out of the table, in table
//     order; GetAllManufacturing is a new list in table order.
//
// Main thread only (it is a shared-data record).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/runtime/ElapsedTime.h"
#include "core/OrderedMap.h"
#include "core/TypeName.h"
#include "records/Obtainable.h"

namespace vyk::quillon::manufacturing {

class IManufacturingData {
 public:
  virtual ~IManufacturingData() = default;
  virtual const std::string& ManufacturingId() const = 0;
  virtual const library::ElapsedTime& RemainingTime() const = 0;
  virtual int64_t TimerId() const = 0;
  virtual const data::Obtainable& ManufacturingObtainable() const = 0;
  virtual const std::vector<data::Obtainable>& PremiumCost() const = 0;
};

// Files the public members of a queue record for the display conversion (idempotent).
void RegisterManufacturingDataMembers();

class ManufacturingSharedData {
 public:
  static constexpr const char* KEY = "ManufacturingSharedData";

  virtual ~ManufacturingSharedData() = default;
  virtual std::shared_ptr<IManufacturingData> GetManufacturing(const std::string& pId) const = 0;
  virtual std::vector<std::shared_ptr<IManufacturingData>> GetAllManufacturing() const = 0;
};
VYK_TYPE_NAME(ManufacturingSharedData, "VYK.Quillon.Manufacturing.ManufacturingSharedData")

class ManufacturingSharedDataInternal final : public ManufacturingSharedData {
 public:
  class ManufacturingData final : public IManufacturingData {
   public:
    ManufacturingData(std::string pId, library::ElapsedTime pRemaining, int64_t pTimerId, data::Obtainable pObtainable,
                      std::vector<data::Obtainable> pPremiumCost)
        : manufacturingId(std::move(pId)),
          remainingTime(pRemaining),
          timerId(pTimerId),
          obtainable(pObtainable),
          premiumCost(std::move(pPremiumCost)) {}
    void ResetData(library::ElapsedTime pRemaining, int64_t pTimerId, data::Obtainable pObtainable,
                   std::vector<data::Obtainable> pPremiumCost) {
      remainingTime = pRemaining;
      timerId = pTimerId;
      obtainable = pObtainable;
      premiumCost = std::move(pPremiumCost);
    }

    const std::string& ManufacturingId() const override { return manufacturingId; }
    const library::ElapsedTime& RemainingTime() const override { return remainingTime; }
    int64_t TimerId() const override { return timerId; }
    const data::Obtainable& ManufacturingObtainable() const override { return obtainable; }
    const std::vector<data::Obtainable>& PremiumCost() const override { return premiumCost; }

   private:
    std::string manufacturingId;
    library::ElapsedTime remainingTime;
    int64_t timerId;
    data::Obtainable obtainable;
    std::vector<data::Obtainable> premiumCost;
  };

  // An absent time source means the default one.
  explicit ManufacturingSharedDataInternal(library::ITime* pTimeControl = nullptr);

  std::shared_ptr<IManufacturingData> GetManufacturing(const std::string& pId) const override;
  std::vector<std::shared_ptr<IManufacturingData>> GetAllManufacturing() const override;

  void Reset() { manufacturingDataMap.clear(); }
  void UpdateManufacturing(const std::string& pId, float pTotalSeconds, float pRemainingSeconds, int64_t pTimerId,
                           const data::Obtainable& pObtainable, const std::vector<data::Obtainable>& pPremiumCost);
  // Appends the finished queues to pOutput (not cleared first) and removes them.
  void RemoveFinishedManufacturings(std::vector<std::shared_ptr<ManufacturingData>>& pOutput);
  bool RemoveManufacturing(const std::string& pId) { return manufacturingDataMap.erase(pId) > 0; }
  size_t Count() const { return manufacturingDataMap.size(); }

 private:
  library::OrderedMap<std::string, std::shared_ptr<ManufacturingData>> manufacturingDataMap;
  library::ITime* timeControl;
};

}  // namespace vyk::quillon::manufacturing
