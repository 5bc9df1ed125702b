#pragma once
// UnlockZoneUI: the window of a rubble zone (scene "ZoneUnlockUI", layer "HUD"), opened by a tap
// on the zone's rubble. It names the zone, counts the lots it frees, gives the unlock's gold cost
// and duration and lists the missing requirements; it sends nothing itself.
//
//   - The unlock buttons (ButtonRoot) show only once no construction timer runs: the window's
//     construction bar follows the running timer and calls back when it ends (at once when none
//     runs).
//   - LotsButton opens the construction stage (ConstructionStageUI) for the first of the zone's
//     lots that some building fits: what the freed lots can hold.
//   - Unlock checks, in order, the buildings, the research, the resources and the construction
//     queue; the first that fails opens its prompt (title, content, close button). When all pass
//     it raises UNLOCK_ZONE with the zone and closes.
//   - Unlock now checks the buildings and the research with the same prompts, then the gold (the
//     zone's premium cost of (Resource, Gold)) with the need-more-premium-currency prompt; when all
//     pass it raises INSTANT_UNLOCK_ZONE and closes.
//   - The window closes once its zone is unlocked.
//
// Main thread only.

#include <cstdint>
#include <memory>

#include "base/scene/ConstructionBar.h"
#include "core/DataContainer.h"
#include "logic/actions/BaseWindowUIData.h"
#include "logic/conditions/SlotZoneRubbleSharedData.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Text.h"
#include "screens/base/RequirementsList.h"
#include "ui/game/AshveldUI.h"
#include "ui/game/TitleBar.h"

namespace vyk::quillon {

class UnlockZoneUI final : public engine::Cloneable<UnlockZoneUI, AshveldUI<UnlockZoneUIData>> {
 public:
  static constexpr const char* SCENE_NAME = UnlockZoneUIData::SCENE_NAME;
  static constexpr const char* TITLE_TEXT = "ZONE_UNLOCK_TITLE";
  static constexpr const char* UNLOCK_BUTTON = "ButtonRoot/UnlockButton";
  static constexpr const char* UNLOCK_NOW_BUTTON = "ButtonRoot/UnlockNowButton";
  static constexpr const char* LOTS_BUTTON = "LotsButton";

  UnlockZoneUI() = default;
  ~UnlockZoneUI() override;

  static void BuildTemplate(engine::GameObject* pRoot);
  static void RegisterScene();

  void OnSlotZoneRubbleSharedDataChanged(const std::shared_ptr<SlotZoneRubbleSharedData>& pData);
  void OnConstructionCompleted();
  void OnUnlockClicked();
  void OnUnlockNowClicked();
  // Opens the construction stage for the first of the zone's lots that a building fits.
  void OnLotsClicked();
  // That lot (-1: none).
  int32_t LotSlot() const;

  int32_t ZoneId() const { return zoneId; }

  // The parts are the window's children of their names (found at each set-up).
  engine::Ref<TitleBar> Title;
  engine::Ref<ConstructionBar> CurrentConstructionBar;
  engine::Ref<RequirementsList> Requirements;
  engine::Ref<engine::Text> ZoneNameLabel;
  engine::Ref<engine::Text> LotCountLabel;
  engine::Ref<engine::Text> UnlockNowCostLabel;
  engine::Ref<engine::Text> UnlockTimeLabel;
  engine::Ref<engine::GameObject> ButtonRoot;

 protected:
  void Setup(UnlockZoneUIData& pData) override;
  void TearDown() override;

 private:
  void FindParts();
  void Unsubscribe();
  bool CheckBuildingsAndResearch();
  void Prompt(const char* pTitle, const char* pContent);

  int32_t zoneId = -1;
  library::DataContainer<SlotZoneRubbleSharedData>::Callback zoneListener;
  bool subscribed = false;
  bool buttonsWired = false;
};

}  // namespace vyk::quillon
