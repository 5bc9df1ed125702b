#include "social/alliance/AllianceChangeRelay.h"

#include <algorithm>

namespace vyk::quillon {

AllianceChangeRelay::~AllianceChangeRelay() {
  if (!listeners.empty() && dataCenter) {
    try {
      dataCenter->UnregisterOnDataChanged<AllianceSharedData>(AllianceSharedData::KEY, Callback());
    } catch (const std::exception&) {
      // the data centre went first
    }
  }
}

void AllianceChangeRelay::AddAllianceChangedListener(const ChangedListener& pListener) {
  if (!dataCenter) return;
  if (listeners.empty()) dataCenter->RegisterOnDataChanged<AllianceSharedData>(AllianceSharedData::KEY, Callback());
  listeners.push_back(pListener);
}

void AllianceChangeRelay::RemoveAllianceChangedListener(const ChangedListener& pListener) {
  const auto it = std::find(listeners.begin(), listeners.end(), pListener);
  if (it == listeners.end()) return;
  listeners.erase(it);
  if (listeners.empty() && dataCenter) {
    dataCenter->UnregisterOnDataChanged<AllianceSharedData>(AllianceSharedData::KEY, Callback());
  }
}

void AllianceChangeRelay::OnChanged(std::shared_ptr<AllianceSharedData> pData) {
  const bool hasAlliance = pData && pData->MyAllianceInfo() != nullptr;
  const auto copy = listeners;
  for (const auto& listener : copy) listener(hasAlliance);
}

}  // namespace vyk::quillon
