#pragma once
// AllianceChangeRelay: the alliance record's change notifications ("AllianceSharedData") as
// the army services' alliance change listener, with whether the player still has an alliance.
// It subscribes while it has listeners.
//
// Main thread only.

#include <memory>
#include <vector>

#include "core/IDataCenter.h"
#include "map/armies/IAllianceChanges.h"
#include "social/alliance/AllianceSharedData.h"

namespace vyk::quillon {

class AllianceChangeRelay final : public army::IAllianceChanges {
 public:
  explicit AllianceChangeRelay(std::shared_ptr<library::IDataCenter> pDataCenter) : dataCenter(std::move(pDataCenter)) {}
  ~AllianceChangeRelay() override;
  void AddAllianceChangedListener(const ChangedListener& pListener) override;
  void RemoveAllianceChangedListener(const ChangedListener& pListener) override;

 private:
  void OnChanged(std::shared_ptr<AllianceSharedData> pData);
  void Unsubscribe();
  library::DataContainer<AllianceSharedData>::Callback Callback() {
    return library::DataContainer<AllianceSharedData>::Callback::From(this, &AllianceChangeRelay::OnChanged);
  }

  std::shared_ptr<library::IDataCenter> dataCenter;
  std::vector<ChangedListener> listeners;
};

}  // namespace vyk::quillon
