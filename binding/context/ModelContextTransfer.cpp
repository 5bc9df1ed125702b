/*
 * Moves values between model contexts and decides which transfer may keep a destination updated.
 * The public calls choose the two ends and keys and meet in Execute, which copies or shares the
 * data and, with KeepUpdated, records the transfer as donor on the destination's object. Later
 * changes of the origin come back through a listener, which runs Execute again only while that
 * donor record still names this transfer. A broadcast passes one call on to the transfers with its
 * trigger key.
 */
#include "binding/context/ModelContextTransfer.h"

#include "core/SceneObjectExtensions.h"
#include "platform/engine/GameObject.h"

namespace vyk::quillon {

using library::Value;

// Replaces the previous donor even when none is found, so a false result also means the old link
// is gone.
bool ModelContextTransferRecipient::SetDonor(UIModelContextBase* pContext) {
  donor = pContext ? pContext->gameObject()->GetComponent<ModelContextTransferValue>() : nullptr;
  return donor.Get() != nullptr;
}

void ModelContextTransferRecipient::RequestDonation() {
  if (ModelContextTransferValue* transfer = donor.Get()) {
    // Uses the donor's own configured ends; this recipient's object is not passed on as the
    // destination.
    transfer->Execute(transfer->Origin.Get(), transfer->OriginKey, transfer->Destination.Get(), transfer->DestinationKey);
  }
}

void ModelContextTransferRecipient::RemapCopiedParts(const engine::CloneRemap& pMap) { engine::RemapToCopy(donor, pMap); }

void ModelContextTransferValue::Awake() {
  // Built once and kept, because OnEnable and OnDisable must give the origin the same listener.
  cachedRefreshTransferIfDonorIsAMatch =
      UIModelContextBase::ContextListener::From(this, &ModelContextTransferValue::RefreshTransferIfDonorIsAMatch);
}

void ModelContextTransferValue::OnEnable() {
  // The flag is read only at enabling here: setting it later adds no listener until the next
  // enabling.
  if (!KeepUpdated) return;
  if (UIModelContextBase* origin = Origin.Get()) {
    origin->AddListener(cachedRefreshTransferIfDonorIsAMatch);
    // Remembers the context actually listened to, so OnDisable removes the listener there even if
    // Origin has been reassigned or KeepUpdated cleared in between.
    listenedOrigin = origin;
  }
}

void ModelContextTransferValue::OnDisable() {
  if (UIModelContextBase* origin = listenedOrigin.Get()) origin->RemoveListener(cachedRefreshTransferIfDonorIsAMatch);
  listenedOrigin = nullptr;
}

void ModelContextTransferValue::ExecuteTransfer() {
  Execute(Origin.Get(), OriginKey, Destination.Get(), DestinationKey);
}

void ModelContextTransferValue::ExecuteTransfer(UIModelContextBase* pContext) {
  if (ButtonParamIsForOrigin) {
    Execute(pContext, OriginKey, Destination.Get(), DestinationKey);
  } else {
    Execute(Origin.Get(), OriginKey, pContext, DestinationKey);
  }
}

// The key replaces one end's key for this run only. With OriginKey "a" and DestinationKey "b",
// passing "c" copies c to b if ButtonParamIsForOrigin is set, otherwise a to c.
void ModelContextTransferValue::ExecuteTransfer(const std::string& pKey) {
  if (ButtonParamIsForOrigin) {
    Execute(Origin.Get(), pKey, Destination.Get(), DestinationKey);
  } else {
    Execute(Origin.Get(), OriginKey, Destination.Get(), pKey);
  }
}

void ModelContextTransferValue::Execute(UIModelContextBase* pOrigin, const std::string& pOriginKey,
                                        UIModelContextBase* pDestination, const std::string& pDestinationKey) {
  if (pOrigin == nullptr || pDestination == nullptr) return;
  if (MirrorBlackboard) {
    pDestination->SetBlackboard(pOrigin->GetBlackboardObject());
    // Leaves before the donor link is made: both contexts now hold the same store, so there is
    // nothing to copy again.
    return;
  }
  if (pOriginKey.empty() && pDestinationKey.empty()) {
    if (CreateNewBlackboard) {
      pDestination->SetValues(library::ValueDictionary(pOrigin->Blackboard()));
    } else {
      pDestination->SetValues(pOrigin->GetBlackboardObject());
    }
  } else if (pOriginKey.empty()) {
    // The cast shares ownership of the origin's store and does not copy it, so the destination key
    // holds the live dictionary.
    pDestination->SetValue(pDestinationKey,
                           Value(std::static_pointer_cast<library::ValueDictionary>(pOrigin->GetBlackboardObject())));
  } else {
    Value found;
    // A key that is not found also skips the donor link, leaving any earlier donor in place.
    if (!pOrigin->SearchWithKey(pOriginKey, found, true)) return;
    if (pDestinationKey.empty()) {
      pDestination->SetValues(found);
    } else {
      pDestination->SetValue(pDestinationKey, found);
    }
  }
  // The last transfer to run becomes the donor. If A and then B write to the same destination,
  // changes of A's origin no longer reach it until A is run again.
  if (KeepUpdated) EstablishDonorRecipientLink(pDestination);
}

void ModelContextTransferValue::EstablishDonorRecipientLink(UIModelContextBase* pDestination) {
  if (pDestination == nullptr) return;
  library::SceneObjectExtensions::GetOrAddComponent<ModelContextTransferRecipient>(pDestination->gameObject())
      ->SetDonor(this);
}

void ModelContextTransferValue::RefreshTransferIfDonorIsAMatch() {
  UIModelContextBase* destination = Destination.Get();
  if (!KeepUpdated || destination == nullptr) return;
  auto* recipient =
      library::SceneObjectExtensions::GetOrAddComponent<ModelContextTransferRecipient>(destination->gameObject());
  // A recipient just added has no donor, so origin changes copy nothing before the first
  // successful run.
  if (recipient->Donor() == this) Execute(Origin.Get(), OriginKey, destination, DestinationKey);
}

// The template can be defined here because its callers are the three methods below.
template <class F>
void ModelContextTransferBroadcast::ForEachMatching(F&& pRun) {
  for (ModelContextTransferValue* transfer : gameObject()->GetComponentsInChildren<ModelContextTransferValue>(false)) {
    // An empty TriggerKey matches the transfers whose own key is empty, not all of them.
    if (transfer->TriggerKey() == TriggerKey) pRun(*transfer);
  }
}

void ModelContextTransferBroadcast::ExecuteTransfer() {
  ForEachMatching([](ModelContextTransferValue& pTransfer) { pTransfer.ExecuteTransfer(); });
}
void ModelContextTransferBroadcast::ExecuteTransfer(UIModelContextBase* pContext) {
  ForEachMatching([pContext](ModelContextTransferValue& pTransfer) { pTransfer.ExecuteTransfer(pContext); });
}
void ModelContextTransferBroadcast::ExecuteTransfer(const std::string& pKey) {
  ForEachMatching([&pKey](ModelContextTransferValue& pTransfer) { pTransfer.ExecuteTransfer(pKey); });
}

}  // namespace vyk::quillon
