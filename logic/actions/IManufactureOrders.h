#pragma once
// IManufactureOrders: the manufacturing orders the server actions send for a building's
// merchandise. The manufacturing service implements it; each task fails on an error reply, on a
// connection failure and on a time-out.
//
// Main thread only.

#include <cstdint>
#include <memory>

#include "app/runtime/ITask.h"

namespace vyk::quillon {

class IManufactureOrders {
 public:
  virtual ~IManufactureOrders() = default;
  // An order that runs its production time.
  virtual std::shared_ptr<library::ITask<void>> OrderManufacture(int64_t pBuildingUniqueId, int32_t pMerchandiseIndex,
                                                                 int32_t pQuantity) = 0;
  // An order paid in gold that completes at once.
  virtual std::shared_ptr<library::ITask<void>> OrderInstantManufacture(int64_t pBuildingUniqueId,
                                                                        int32_t pMerchandiseIndex, int32_t pQuantity) = 0;
};

}  // namespace vyk::quillon
