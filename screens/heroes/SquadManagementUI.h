#pragma once
// SquadManagementUI: the window in which the player builds and keeps the saved squads (scene
// "SquadManagementUI", layer "HUD"). The squads screen ("SquadView") lists every squad in
// defensive priority order; the edit screen ("SquadEdit") edits one squad with the roster grid,
// the formation viewer, the info panel and the emblem picker. With a preset (the deployment
// window's squad) it goes straight to editing a new squad made from it and closes on confirm or
// cancel. The scene is built by code (BuildTemplate) and registered by RegisterScene.
//
// Guarantees:
//   - The edited squad is a copy: the roster (its squads and its index of the squads each
//     mercenary belongs to) changes only when the squad is saved or disbanded.
//   - Saving keeps an edited squad's defensive priority; a new squad goes last. The viewer's rows
//     are written into the squad before it is stored and the "PlayerSquadsContainer" blob saved.
//   - Power and carry capacity follow the squad power rule (SquadDisplay.h): a power the script
//     cannot compute counts as none, as in the info panel.
//   - Every routine the window starts stops at tear-down.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "screens/heroes/SquadHandlingUI.h"
#include "heroes/deployment/SquadIconSelectionWidget.h"
#include "logic/actions/GameWindowUIData.h"

namespace vyk::quillon {

class SquadManagementUI final : public engine::Cloneable<SquadManagementUI, SquadHandlingUI<SquadManagementUIData>> {
 public:
  static constexpr float DELAYED_STARTUP_TIME = 0.1f;
  // The emblem picker's options: the player's emblems, listed under EMBLEMS_KEY of its context.
  static constexpr const char* EMBLEMS_COLLECTION = "Emblems";
  static constexpr const char* EMBLEMS_KEY = "Emblems";

  SquadManagementUI() = default;
  SquadManagementUI(const SquadManagementUI& pOther);
  ~SquadManagementUI() override;

  static void BuildTemplate(engine::GameObject* pRoot);
  static void RegisterScene();

  engine::Ref<UIModelContextBase> NewSquadButtonContext;
  engine::Ref<SquadIconSelectionWidget> IconSelectionWidget;
  engine::Ref<StatefulObject> ConfirmButtonState;
  engine::Ref<UIModelContextBase> SquadInfoContext;
  int64_t SquadCachedPower = 0;
  int64_t SquadCachedCarryCap = 0;
  std::vector<SquadPtr> PlayerSquads;
  std::vector<SimMercenaryPtr> simMercs;

  bool currentEditingSquadHasChanges() const { return _currentEditingSquadHasChangesInternal; }
  void SetCurrentEditingSquadHasChanges(bool pValue);
  SquadManagementInfoPanel* InfoPanel() const;

  // Controls.
  void OnCreateNewSquad();
  void OnEditSquad(UIModelContextBase* pClickedSquadContext);
  void OnDisbandSquad(UIModelContextBase* pClickedSquadContext);
  void OnSetSquadAsDefault(UIModelContextBase* SquadContext);
  void OnConfirmSaveSquad();
  void OnCancelEditSquadClicked();
  void OnDidAssignSquadIconExplicitly() { SetCurrentEditingSquadHasChanges(true); }
  void OnSquadNameTextFieldChanged() {}

  void GoToSquadsViewerUI();
  void GoToSquadEditUI();
  void OnServerFetchedSquads();
  void AutoAssignTroops();
  void UpdateConfirmButtonState();
  void DisbandSquad(int32_t pSquadID);
  // Stores the edited squad; false when the roster refuses it (it holds as many squads as it may).
  bool SaveNewSquad();
  void PostSquadDataToServer();
  void SetSquadDefenderContext(UIModelContextBase* pContext);
  void OnAssignSquadIcon(int32_t pSquadIcon);
  void OnMercenaryDataChanged(std::shared_ptr<MercenarySharedData> pData);
  void ToggleLoadingScreen(bool doActivate);
  void CleanUpSquadEditPanel();
  void CleanUpSquadViewPanel();
  void DeactivateAllTemplateObjects();

  void OnAssignSquadMember(UIModelContextBase* pClickedContext, SquadPosition pAtPosition = SquadPosition::Any) override;
  void OnUnassignSquadMember(UIModelContextBase* pContext) override;
  void OnMercMovedPosition(int32_t pMercID, SquadPosition pPosition) override;
  void HandleMercPortraitDragEnd(UIModelContextBase* pMercContext, UIDraggableObjectTarget* pNewContainer) override;

 protected:
  void Setup(SquadManagementUIData& pData) override;
  void TearDown() override;
  void PerformWindowIn() override;
  void DelayedStartup() override;
  std::shared_ptr<WindowUIData> AcceptData(std::shared_ptr<WindowUIData> pData) override;

 private:
  engine::Routine DeployPresetConfig(std::shared_ptr<const IPlayerSquad> pSquad);
  void EditClone(const mercenary::PlayerSquad& pSource, int32_t pId);
  void Unsubscribe();
  void WriteViewerRows();
  void HandleDraggableEntry(UIModelContextBase* pEntry, UIDraggableObject* pDraggable) { HandleDraggableUIEntry(pEntry, pDraggable); }

  bool _currentEditingSquadHasChangesInternal = false;
  bool hasPreset = false;
  bool followingRoster = false;
  engine::Coroutine presetRoutine;
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

}  // namespace vyk::quillon
