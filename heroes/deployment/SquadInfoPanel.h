#pragma once
// The squad info panels: a row of member slots, one model context each, filled in slot order and
// compacted when a member leaves, so the filled slots are always the first n (n the members
// held); slot selection; the troop display of each member.
//   SquadInfoPanel            the base (and the bounty mission panel's base).
//   SquadManagementInfoPanel  the squad management window's: its own simulated copy of each
//                             member with its gear, the unit assignment over the held units, and
//                             the power of each member and of the squad with its potential load.
//   SquadDeploymentInfoPanel  the deployment window's: at most five members, the selection kept
//                             on the first empty slot while the squad is filled.
//
// Power follows the squad power rule (SquadDisplay.h): a member whose power cannot be computed
// shows the empty text and is left out of the squad's power.
//
// Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "heroes/deployment/SquadUIPanel.h"

namespace vyk::quillon {

class IPlayerSquad;
class ISharedScriptingManager;
class SquadIconSelectionWidget;

class SquadInfoPanel : public engine::Cloneable<SquadInfoPanel, SquadUIPanel> {
 public:
  SquadInfoPanel() = default;
  SquadInfoPanel(const SquadInfoPanel& pOther);

  engine::Ref<UIModelContextBase> SquadInfoContext;
  std::vector<engine::Ref<UIModelContextBase>> SquadContexts;
  std::map<int32_t, engine::Ref<UIModelContextBase>> PopulatedContextsByMercID;
  engine::Ref<UIModelContextBase> SelectedContext;

  void SelfInitialize() override;
  void OnAssignedMercToSquad(const SimMercenaryPtr& pMerc) override;
  void OnUnassignedMercToSquad(const SimMercenaryPtr& pMerc) override;
  void SetSquad(const std::vector<SimMercenaryPtr>& pSquad) override;
  void ClearUI() override;
  virtual bool RequestMercAssignment(int32_t pMercID) const;
  virtual void OnSelectMercSlot(UIModelContextBase* pContext);
  virtual void OnSelectTroopSlot(UIModelContextBase* pContext);
  virtual void SelectSlot(UIModelContextBase* pContext);
  virtual void SelectFirstEmptySlot();
  virtual void OnEndEditing() { ResetSelection(); }
  virtual void OnBeginEditing(UIModelContextBase* /*pContext*/) { SelectFirstEmptySlot(); }
  virtual void UpdatePlayerArmyPowerDisplay(int64_t pPower);
  virtual void OnMercDataChanged(const std::shared_ptr<MercenarySharedData>& /*pData*/) {}
  virtual void UpdateTroopVisualization(const std::map<int32_t, SimMercenaryPtr>& pMercs);
  virtual void UpdateTroopVisualizationForMerc(const SimMercenaryPtr& pMerc);
  // A member moved to another row: its slot shows the new row ("position"); nothing for a
  // mercenary no slot shows.
  void OnMercMovedPosition(int32_t pMercID, SquadPosition pPosition);

  void ResetSelection();
  // All slot contexts in order, or only the filled ones in id order.
  std::vector<UIModelContextBase*> GetAllSquadMemberEntries(bool pAlsoUnfilled) const;
  int32_t FilledCount() const { return static_cast<int32_t>(PopulatedContextsByMercID.size()); }

 protected:
  // Fills the next slot; false when the id is held already or every slot is filled.
  bool FillSlot(const SimMercenaryPtr& pMerc);
};

class SquadManagementInfoPanel final : public engine::Cloneable<SquadManagementInfoPanel, SquadInfoPanel> {
 public:
  SquadManagementInfoPanel() = default;
  SquadManagementInfoPanel(const SquadManagementInfoPanel& pOther);

  engine::Ref<SquadIconSelectionWidget> IconSelectionWidget;
  std::shared_ptr<ISharedScriptingManager> scriptingManager;
  std::map<int32_t, SimMercenaryPtr> CurrentSquad;
  std::optional<std::map<int32_t, int64_t>> AvailableUnits;

  double SquadMaxPower() const { return squadMaxPower; }
  int64_t SquadMaxCapacity() const { return squadMaxCapacity; }

  void SelfInitialize() override;
  void OnAssignedMercToSquad(const SimMercenaryPtr& pMerc) override;
  void OnUnassignedMercToSquad(const SimMercenaryPtr& pMerc) override;
  void SetSquad(const std::vector<SimMercenaryPtr>& pSquad) override;
  void SetSquad(const std::shared_ptr<IPlayerSquad>& pSquad, const std::vector<SimMercenaryPtr>& pMembers);
  void ClearUI() override;
  void UpdateSquadPotentialStats();
  std::map<int32_t, int64_t> GetAvailableUnits() const;
  void OnDidFetchSquads(const std::vector<std::shared_ptr<IPlayerSquad>>& pSquads);

 private:
  void EquipGear(SimMercenary& pMerc) const;

  double squadMaxPower = 0;
  int64_t squadMaxCapacity = 0;
};

class SquadDeploymentInfoPanel final : public engine::Cloneable<SquadDeploymentInfoPanel, SquadInfoPanel> {
 public:
  static constexpr int32_t AvailableEntriesCount = 5;

  void OnAssignedMercToSquad(const SimMercenaryPtr& pMerc) override;
  void OnUnassignedMercToSquad(const SimMercenaryPtr& pMerc) override;
  bool RequestMercAssignment(int32_t pMercID) const override;
  void OnSelectMercSlot(UIModelContextBase* /*pContext*/) override { SelectFirstEmptySlot(); }
  void OnSelectTroopSlot(UIModelContextBase* pContext) override { SelectSlot(pContext); }
  void SelectFirstEmptySlot() override;
  void UpdateCarryCapacity(int64_t pCapacity);
};

}  // namespace vyk::quillon
