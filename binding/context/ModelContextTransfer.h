#pragma once
// Copying values from one model context (the origin) into another (the destination) when a
// scene control asks for it, optionally keeping the destination updated.
//
// ModelContextTransferValue::Execute(origin, originKey, destination, destinationKey):
//   - MirrorBlackboard: the destination takes the origin's store object (nothing marked);
//   - both keys empty: CreateNewBlackboard merges a copy of the origin's entries into the
//     destination; otherwise the destination adopts the origin's store (every key marked);
//   - only the origin key empty: the origin's whole store is written under the destination key;
//   - origin key set: its value (searched, recursive allowed) is merged into the destination
//     (no destination key) or written under the destination key; not found: nothing;
//   - KeepUpdated (after the three cases above): the destination's recipient names this
//     transfer its donor; while enabled, each change of the origin re-runs the configured
//     transfer as long as it still is the donor of its configured destination.
// ModelContextTransferBroadcast runs every transfer on its object and active descendants whose
// trigger key equals its own (ordinal).
//
// Each of the three has a copy of its own: a transfer copied with its window moves values
// between the copied origin and destination (a context outside the copied objects stays the
// same) and listens to nothing until its copy is enabled; a copied recipient names the copy of
// its donor when the donor was copied with it.
//
// Main thread only.

#include <string>

#include "platform/engine/CloneRemap.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "binding/context/UIModelContextBase.h"

namespace vyk::quillon {

class ModelContextTransferValue;

class ModelContextTransferRecipient : public engine::Cloneable<ModelContextTransferRecipient> {
 public:
  void RemapCopiedParts(const engine::CloneRemap& pMap);
  // The donor becomes the transfer on that context's object (or none); whether one was found.
  bool SetDonor(UIModelContextBase* pContext);
  void SetDonor(ModelContextTransferValue* pDonor) { donor = pDonor; }
  ModelContextTransferValue* Donor() const { return donor.Get(); }
  // Runs the donor's configured transfer.
  void RequestDonation();

 private:
  engine::Ref<ModelContextTransferValue> donor;
};

class ModelContextTransferValue : public engine::Cloneable<ModelContextTransferValue> {
 public:
  std::string _TriggerKey;
  engine::Ref<UIModelContextBase> Origin;
  std::string OriginKey;
  engine::Ref<UIModelContextBase> Destination;
  std::string DestinationKey;
  bool ButtonParamIsForOrigin = false;
  bool KeepUpdated = false;
  bool MirrorBlackboard = false;
  bool CreateNewBlackboard = false;

  ModelContextTransferValue() = default;
  // The settings only: the copy makes its own refresh handler and listens to no origin yet.
  ModelContextTransferValue(const ModelContextTransferValue& pOther)
      : Cloneable(pOther), _TriggerKey(pOther._TriggerKey), Origin(pOther.Origin), OriginKey(pOther.OriginKey),
        Destination(pOther.Destination), DestinationKey(pOther.DestinationKey),
        ButtonParamIsForOrigin(pOther.ButtonParamIsForOrigin), KeepUpdated(pOther.KeepUpdated),
        MirrorBlackboard(pOther.MirrorBlackboard), CreateNewBlackboard(pOther.CreateNewBlackboard) {}
  ModelContextTransferValue& operator=(const ModelContextTransferValue&) = delete;
  void RemapCopiedParts(const engine::CloneRemap& pMap) {
    engine::RemapToCopy(Origin, pMap);
    engine::RemapToCopy(Destination, pMap);
  }

  const std::string& TriggerKey() const { return _TriggerKey; }

  void ExecuteTransfer();
  void ExecuteTransfer(UIModelContextBase* pContext);
  void ExecuteTransfer(const std::string& pKey);
  void Execute(UIModelContextBase* pOrigin, const std::string& pOriginKey, UIModelContextBase* pDestination,
               const std::string& pDestinationKey);
  void EstablishDonorRecipientLink(UIModelContextBase* pDestination);
  void RefreshTransferIfDonorIsAMatch();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  UIModelContextBase::ContextListener cachedRefreshTransferIfDonorIsAMatch;
  engine::Ref<UIModelContextBase> listenedOrigin;
};

class ModelContextTransferBroadcast : public engine::Cloneable<ModelContextTransferBroadcast> {
 public:
  std::string TriggerKey;

  void ExecuteTransfer();
  void ExecuteTransfer(UIModelContextBase* pContext);
  void ExecuteTransfer(const std::string& pKey);

 private:
  template <class F>
  void ForEachMatching(F&& pRun);
};

}  // namespace vyk::quillon
