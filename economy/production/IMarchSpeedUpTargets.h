#pragma once
// IMarchSpeedUpTargets: the speed-up list's march entries, answered by the army layer (which
// publishes the marches) for the list, which lies below it.
//
//   - Subscribe calls pOnChange on every change of the published marches and returns what
//     unsubscribes it.
//   - SpeedUp uses one item of that id on the march (nothing without an army service).
//   - AppendEntries appends one display entry per outgoing march still under way (see
//     SpeedUpTargetListDataProvider for the keys).
//
// Main thread only.

#include <functional>
#include <memory>
#include <vector>

#include "core/IDataCenter.h"
#include "core/Value.h"

namespace vyk::quillon {
class IGameData;
}  // namespace vyk::quillon

namespace vyk::quillon::manufacturing {

class IMarchSpeedUpTargets {
 public:
  virtual ~IMarchSpeedUpTargets() = default;
  virtual std::function<void()> Subscribe(library::IDataCenter& pDataCenter, std::function<void()> pOnChange) = 0;
  virtual void AppendEntries(library::IDataCenter& pDataCenter, const IGameData* pGameData,
                             std::vector<library::ValueDictionaryPtr>& pList) const = 0;
  virtual void SpeedUp(int64_t /*pArmyId*/, int32_t /*pItemId*/) {}
};

}  // namespace vyk::quillon::manufacturing
