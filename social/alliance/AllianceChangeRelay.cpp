/*
 * Keeps one data-centre subscription to the shared alliance data while there are listeners, and
 * turns each change into a has-alliance flag for them.
 */
#include "social/alliance/AllianceChangeRelay.h"

#include <algorithm>
#include <stdexcept>

namespace vyk::quillon {

AllianceChangeRelay::~AllianceChangeRelay() {
  if (!listeners.empty()) Unsubscribe();
}

void AllianceChangeRelay::Unsubscribe() {
  if (!dataCenter) return;
  try {
    dataCenter->UnregisterOnDataChanged<AllianceSharedData>(AllianceSharedData::KEY, Callback());
  } catch (const std::logic_error&) {
    // At shutdown the data centre may be disposed first; its subscriptions went with it.
  }
}

void AllianceChangeRelay::AddAllianceChangedListener(const ChangedListener& pListener) {
  if (!dataCenter) return;
  // Tested before the push, while an empty list still means not subscribed; later listeners share
  // this subscription.
  if (listeners.empty()) dataCenter->RegisterOnDataChanged<AllianceSharedData>(AllianceSharedData::KEY, Callback());
  listeners.push_back(pListener);
}

void AllianceChangeRelay::RemoveAllianceChangedListener(const ChangedListener& pListener) {
  const auto it = std::find(listeners.begin(), listeners.end(), pListener);
  if (it == listeners.end()) return;
  // A listener added twice has two entries, and one removal drops only the first.
  listeners.erase(it);
  if (listeners.empty()) Unsubscribe();
}

void AllianceChangeRelay::OnChanged(std::shared_ptr<AllianceSharedData> pData) {
  const bool hasAlliance = pData && pData->MyAllianceInfo() != nullptr;
  // Listeners may add or remove entries while being called, which would invalidate a loop over the
  // member itself.
  const auto copy = listeners;
  for (const auto& listener : copy) listener(hasAlliance);
}

}  // namespace vyk::quillon
