/*
 * Abstract command interface that lets callers order production and shorten running queues without
 * depending on the class that talks to the server. Starts address a building by its unique id plus
 * a merchandise index, while speed-ups address a running queue by its string id.
 */
#pragma once
// IManufacturingManager: the manufacturing commands. Each returns the task of its request,
// which fails on an error reply, an unexpected reply or a time-out.

#include <cstdint>
#include <memory>
#include <string>

#include "app/runtime/ITask.h"
#include "core/OrderedMap.h"
#include "net/NetCallbacks.h"

namespace vyk::quillon::manufacturing {

class IManufacturingManager {
 public:
  virtual ~IManufacturingManager() = default;
  // Unlike the other commands, this task carries the server's reply to the caller; the rest only
  // tell success from failure.
  virtual std::shared_ptr<network::ResponseTask> StartManufacturingForBuilding(int64_t pBuildingUniqueId,
                                                                               int32_t pManufacturingIndex,
                                                                               int32_t pAmount) = 0;
  virtual std::shared_ptr<library::ITask<void>> StartInstantManufacturingForBuilding(int64_t pBuildingUniqueId,
                                                                                    int32_t pManufacturingIndex,
                                                                                    int32_t pAmount) = 0;
  // The id must name a queue that is still running when the reply arrives.
  virtual std::shared_ptr<library::ITask<void>> SpeedUpManufacturingWithItems(
      const std::string& pManufacturingId, const library::OrderedMap<int32_t, int64_t>& pItems) = 0;
  virtual std::shared_ptr<library::ITask<void>> SpeedUpManufacturingWithPremium(const std::string& pManufacturingId) = 0;
};

}  // namespace vyk::quillon::manufacturing
