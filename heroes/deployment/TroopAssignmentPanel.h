#pragma once
// DeployTroopsItem: the view of one troop row (its two amount labels and its slider).
// TroopAssignmentPanel: the troop panel of the deployment window. Every squad member carries
// troops of exactly one tier of its vehicle role. In the normal mode the panel builds a troop
// pool from the player's units in the inventory, keeps one row per member and tier with a
// slider, holds each member to its troop limit and to the pool, tells the window every
// assignment (OnPlayerWantsToAssignTroops) and remembers who was set by hand. In mission mode
// (SetMission) the troops come from the mission's preset spots instead: each member takes one
// spot, and the player moves members between spots.
//
// Guarantees:
//   - Normal mode: for every unit type the pool plus the troops of its rows equals the
//     inventory's count at the last pool build; after an inventory change the active rows are
//     taken back in row-map order (by mercenary id), each up to what is left of the new count,
//     so the rule holds again.
//   - A member holds troops of one tier: an assignment of another tier first returns the old
//     tier's troops to the pool.
//   - A slider runs 0..1000; the amount for value v is (float MaxTroops x v) / 1000 truncated.
//     A row whose MaxTroops is 0 keeps its slider at 0.
//   - A slider released commits its amount and takes the member out of the auto-assignable ids;
//     OnPlayerAssignedTroopsManually is raised after every release.
//   - Mission mode: SetSquad offers no more members than spots; a member takes the first free
//     spot; the window hears INT64_MAX as the available amount. A preset tier without an assault
//     unit gives its spot no unit (logged), never an error.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/runtime/MulticastDelegate.h"
#include "binding/context/UIModelContextBase.h"
#include "binding/lists/UIArray.h"
#include "data/core/PlayerHoldings.h"
#include "heroes/deployment/SquadUIPanel.h"
#include "logic/actions/ICurrentMission.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Text.h"
#include "records/UnitGameDataStorage.h"
#include "ui/windows/widgets/UISmallWidgets.h"

namespace vyk::quillon {

class DeployTroopsItem final : public engine::Cloneable<DeployTroopsItem> {
 public:
  using AmountChanged = std::function<void(int32_t, int64_t)>;
  DeployTroopsItem() = default;
  // A copy points at its own labels and slider.
  DeployTroopsItem(const DeployTroopsItem& pOther);
  engine::Ref<engine::Text> UnitAmountLabel;
  engine::Ref<engine::Text> UnitMaxLabel;
  engine::Ref<UISlider> UnitSlider;
  int32_t TroopID = 0;
  int32_t TroopTier = 0;
  int64_t TroopAmount = 0;
  int64_t troopMax = 0;
  AmountChanged onAmountChangedCallback;

  void SetData(const data::UnitData& pUnit, int64_t pTroopMax, int64_t pHeroMax, AmountChanged pCallback,
               int64_t pInitialAmount);
  void SetTroopAmount(int64_t pAmount);
  void ResetTroopAmount();
  UISlider* GetSliderObject() const { return UnitSlider.Get(); }
  // Rounds to the nearest whole amount (halves to even).
  void OnSliderChanged(float pValue);
};

class TroopAssignmentPanel final : public engine::Cloneable<TroopAssignmentPanel, SquadUIPanel> {
 public:
  static constexpr int32_t UNIT_OBTAINABLE_TYPE = 7;
  static constexpr int32_t VEHICLE_ASSAULT_ROLE = 1;
  static constexpr float SLIDER_MAX_VALUE = 1000;
  static constexpr int64_t UNLIMITED = INT64_MAX;

  using TroopAssignmentHandler =
      library::MulticastDelegate<int32_t /*pMercID*/, const data::UnitData* /*pUnitData*/, int64_t /*pDesiredTroopAmount*/,
                                 int64_t /*pMaxTroops*/, int64_t /*pAvailableTroops*/>;

  class MercTroopTieredUIEntry {
   public:
    MercTroopTieredUIEntry(int32_t pMercID, int32_t pTier, int64_t pCapacity, int64_t pMax, const data::UnitData* pUnitData)
        : OwnerMercID(pMercID), Tier(pTier), MercTroopCapacity(pCapacity), MaxTroops(pMax), UnitData(pUnitData) {}
    bool IsDisplaying = false;
    int32_t OwnerMercID = -1;
    int32_t Tier = 0;
    int64_t AssignedTroops = 0;
    int64_t MercTroopCapacity = 0;
    int64_t MaxTroops = 0;
    const data::UnitData* UnitData = nullptr;
    engine::Ref<DeployTroopsItem> UIReferences;
    engine::Ref<engine::GameObject> UIObject;
    engine::Ref<UIModelContextBase> Context;
    float SliderMaxValue = SLIDER_MAX_VALUE;

    void InstantiateUIEntry(engine::GameObject* pTemplate, const IGameData* pGameData);
    void SetTroopAmount(int64_t pAmount);
    void SetMaxTroopCapacity(int64_t pAmount);
    void RemoveUIEntry();
    // The slider position of an amount (0 while MaxTroops is 0): the quotient in double precision
    // as a row is shown, in single precision as its amount changes.
    float SliderValueOf(int64_t pAmount) const;
    float SliderValueOfSingle(int64_t pAmount) const;
    // The amount of a slider value.
    int64_t AmountOf(float pValue) const;
  };
  using EntryPtr = std::shared_ptr<MercTroopTieredUIEntry>;

  class MissionPresetSpot {
   public:
    MissionPresetSpot(int32_t pTier, int64_t pAmount) : Tier(pTier), TroopAmount(pAmount) {}
    int32_t Tier = 0;
    int64_t TroopAmount = 0;
    SimMercenaryPtr AssignedMerc;
    EntryPtr TroopEntry;
    engine::Ref<UIModelContextBase> Context;
    void AssignMerc(SimMercenaryPtr pMerc) { AssignedMerc = std::move(pMerc); }
    void UnassignMerc() { AssignedMerc.reset(); }
    void SetEntry(EntryPtr pEntry) { TroopEntry = std::move(pEntry); }
    void SetContext(UIModelContextBase* pContext) { Context = pContext; }
    library::ValueDictionaryPtr GetContext(const IGameData* pGameData, library::IDataCenter* pDataCenter) const;
  };
  using SpotPtr = std::shared_ptr<MissionPresetSpot>;

  TroopAssignmentPanel() = default;
  TroopAssignmentPanel(const TroopAssignmentPanel& pOther);
  ~TroopAssignmentPanel() override;

  engine::Ref<engine::GameObject> TroopTierEntryTemplate;
  engine::Ref<UIArray> BountyMissionTroopSlotsArray;
  SimMercenaryPtr SelectedMerc;
  engine::Ref<UIModelContextBase> SelectedMercContext;
  // Class-wide: every subscriber hears the assignments of every troop panel.
  static inline TroopAssignmentHandler OnPlayerWantsToAssignTroops;
  library::MulticastDelegate<> OnPlayerAssignedTroopsManually;
  engine::Ref<UIModelContextBase> Context;
  std::shared_ptr<InventorySharedData> InventoryData;
  std::map<int32_t, std::map<int32_t, EntryPtr>> TroopEntriesByMercIDThenTier;
  std::map<int32_t, int32_t> SquadActiveTroopTiersByMercID;
  std::vector<int32_t> SquadActiveTroopTiersByMercIDList;
  std::vector<int32_t> AutoAssignableMercIDs;
  std::vector<SimMercenaryPtr> SelectableMercs;
  std::vector<SpotPtr> missionEntries;
  std::map<int32_t, SpotPtr> populatedMissionEntriesByMercID;
  std::vector<EntryPtr> CurrentlyInstantiatedEntries;
  // The troop pool in the inventory's order: unit type -> units not given to any member.
  std::vector<std::pair<const data::UnitData*, int64_t>> AvailableUnits;
  std::vector<int32_t> mercIDs;
  bool IsInMission = false;

  void SelfInitialize() override;
  void OnAssignedMercToSquad(const SimMercenaryPtr& pMerc) override;
  void OnUnassignedMercToSquad(const SimMercenaryPtr& pMerc) override;
  void SetSquad(const std::vector<SimMercenaryPtr>& pSquad) override;
  void DeactivateTemplates() override;
  void ClearUI() override;

  void ShowForSquad(const std::vector<SimMercenaryPtr>& pSquad, bool pKeepSelection = false);
  const std::vector<int32_t>& GetAutoAssignableMercIDs() const { return AutoAssignableMercIDs; }
  std::optional<std::map<int32_t, int64_t>> GetAutoAssignableTroopPool(const std::vector<SimMercenaryPtr>& pSquad) const;
  void UpdateTroopDistribution(const std::map<int32_t, SimMercenaryPtr>& pSquad);
  void ClearManuallySetTroopsCache() { SelectableMercs.clear(); }
  void OnUnitDataChanged(const std::shared_ptr<InventorySharedData>& pInventory);
  void SetMission(const std::vector<MissionTroopSpot>& pTroops);
  void OnDidSelectMerc(UIModelContextBase* pContext);
  void Hide();
  void AssignSelectedMercToPresetMissionSpot(UIModelContextBase* pContext);

  const std::vector<std::pair<const data::UnitData*, int64_t>>& GetAvailableTroops() const { return AvailableUnits; }
  bool MercHasTroopsOfTierAssigned(int32_t pMercID, int32_t pTier) const;
  bool MercHasAssignableUnitsToDeploy(int32_t pMercID) const;
  // The pool's count of a unit type (0 when it has no entry).
  int64_t PoolOf(const data::UnitData* pUnit) const;

  bool TryAssignUnitToMerc(int32_t pMercID, const data::UnitData* pUnitData, int64_t& pDesiredAssignedUnits);
  void RemoveAllUnitsFromMerc(int32_t pMercID);
  void RemoveUnitsFromMerc(int32_t pMercID, const data::UnitData* pUnitData);
  void OnSliderValueDidChange(UIModelContextBase* pChangedContext, float pValue);

 private:
  void GenerateTroopTierUIEntriesForMerc(int32_t pMercID);
  void InstantiateTroopTierUIEntriesForMerc(int32_t pMercID);
  void DeInstantiateCurrentlyDisplayedTroopTierUIEntries();
  void GenerateTroopTierUIEntriesForMission(const std::vector<MissionTroopSpot>& pTroops);
  bool TryAssignDefaultTroopsToMerc(int32_t pMercID);
  bool AssignMercToPresetMissionSpot(const SpotPtr& pSpot, const SimMercenaryPtr& pSimMerc);
  bool TryAssignSpotTroopsToMerc(const SimMercenaryPtr& pMerc, const SpotPtr& pSpot);
  void RemoveMercFromPresetMissionSpot(const SimMercenaryPtr& pSimMerc, const SpotPtr& pSpot = nullptr);
  void ShowMissionSpots();
  void BuildPool();
  int64_t& Pool(const data::UnitData* pUnit);
  int64_t CapacityOf(int32_t pMercID) const;
  const data::UnitData* UnitOf(const SimMercenary& pMerc) const;
  void WritePanelUnit(int64_t pAssigned, const data::UnitData* pUnit, bool pDisplay);
  library::Value DisplayOf(const data::UnitData* pUnit) const;
  SimMercenaryPtr Selectable(int32_t pMercID) const;
  void ListenToSlider(const EntryPtr& pEntry);
};

}  // namespace vyk::quillon
