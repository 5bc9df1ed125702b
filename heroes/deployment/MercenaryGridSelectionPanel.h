#pragma once
// MercenaryGridSelectionPanel: the grid of the player's mercenaries a squad is put together from.
// Every owned mercenary is listed once, in one of four lists by vehicle role (assault 1 support,
// heavy 8 defense, recon 2 saboteur, strike 4 offense; other roles are in no list), higher level
// first and, at equal level, the higher id first. Each entry is "Assigned" (in the squad),
// "NotAssigned" or "Unavailable" (busy), shows the saved squads holding the mercenary and carries
// the scripting tag ids tutorials find it by.
//
// Guarantees:
//   - SelfInitialize (every Setup) builds the grid once: IsReady is false during the build and
//     true once every entry is mapped; an entry is mapped once; each mapped entry is reported
//     through OnDidCreateNewUIEntry (no drag widget).
//   - An owned mercenary without a table row is skipped; it is logged once for the panel's life.
//   - A member without an entry changes no entry; "AssignedMercCount" is rewritten every time.
//
// Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "binding/lists/UIArray.h"
#include "heroes/deployment/SquadUIPanel.h"

namespace vyk::quillon {

class MercenaryGridSelectionPanel final : public engine::Cloneable<MercenaryGridSelectionPanel, SquadUIPanel> {
 public:
  static constexpr const char* ASSIGNED = "Assigned";
  static constexpr const char* NOT_ASSIGNED = "NotAssigned";
  static constexpr const char* UNAVAILABLE = "Unavailable";

  MercenaryGridSelectionPanel() = default;
  MercenaryGridSelectionPanel(const MercenaryGridSelectionPanel& pOther);

  bool IsReady = false;
  engine::Ref<UIModelContextBase> Context;
  engine::Ref<UIArray> SupportMercsArray;
  engine::Ref<UIArray> DefenseMercsArray;
  engine::Ref<UIArray> SaboteurMercsArray;
  engine::Ref<UIArray> OffenseMercsArray;
  std::map<int32_t, engine::Ref<UIModelContextBase>> MercGridContexts;
  std::vector<int32_t> AssignedMercIDs;
  std::vector<int32_t> UnavailableMercIDs;

  UIDraggableObjectTarget* DragTarget() const { return dragTarget.Get(); }
  void SetDragTarget(UIDraggableObjectTarget* pTarget) { dragTarget = pTarget; }

  void SelfInitialize() override;
  void OnAssignedMercToSquad(const SimMercenaryPtr& pMerc) override;
  void OnUnassignedMercToSquad(const SimMercenaryPtr& pMerc) override;
  void OnUnassignedMercToSquad(int32_t pMercID);
  void SetSquad(const std::vector<SimMercenaryPtr>& pSquad) override;
  void ClearUI() override;
  // Mission mode: "MaxMercCount" becomes the number of preset spots.
  void SetMission(int32_t pSpotCount);
  int32_t GetAmountOfEntries() const { return static_cast<int32_t>(MercGridContexts.size()); }
  void OnMercDataChanged(const std::shared_ptr<MercenarySharedData>& pData);
  // Re-checks every unavailable entry, from the last to the first.
  void UpdateAvailableMercs();
  void CreateGrid(const std::vector<int32_t>& pMercIds);
  void SetMercAvailabilityState(int32_t pMercID);

 private:
  // Maps one element of a list view, pMercData (a mercenary id), onto its entry pContext, once.
  void MapMercDataToContext(UIModelContextBase* pContext, int32_t pMercData);
  void WriteAssignedCount();

  engine::Ref<UIDraggableObjectTarget> dragTarget;
  std::set<int32_t> loggedMissingRows;
};

}  // namespace vyk::quillon
