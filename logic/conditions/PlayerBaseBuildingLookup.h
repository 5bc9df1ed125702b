#pragma once
// PlayerBaseBuildingLookup: IBaseBuildingLookup over the player base record published in the
// data centre (PlayerBaseSharedData); no record or no building of the id: not found.
//
// Main thread only.

#include <memory>

#include "core/IDataCenter.h"
#include "binding/context/IBaseBuildingLookup.h"

namespace vyk::quillon {

class PlayerBaseBuildingLookup final : public IBaseBuildingLookup {
 public:
  explicit PlayerBaseBuildingLookup(std::shared_ptr<library::IDataCenter> pDataCenter = nullptr)
      : dataCenter(std::move(pDataCenter)) {}
  bool FindBuilding(int64_t pUniqueId, int32_t& pBuildingType, library::Value& pBuilding) const override;

 private:
  std::shared_ptr<library::IDataCenter> dataCenter;
};

}  // namespace vyk::quillon
