#pragma once
// ModelContextFunctionMap: the named-action table of a panel's model context: the general actions
// plus the context actions that read the panel's model context (typed search, recursive search
// allowed; a missing key makes the action do nothing unless it says otherwise).
//
//   "OpenPlayerProfileUI"  the first found of "PlayerId", "TopMemberPlayerID", "userID", "UserID",
//                          "playerUserId" (any value), else "ID" when above 0.
//   "UseItem"              one of the "Context" obtainable when it is an inventory item; once the
//                          server accepted, ON_CONSUMABLE_USED with the item's use case.
//   "UseItemWithAmountToUse"  "AmountToUse" (else 1) of the "Context" obtainable, any type.
//   "OpenRescue"           rescues the context's mercenary; the "MercRescuedPopup" opens only after
//                          the server's success reply (an error reply opens nothing).
//   "OpenMyReinforcements" the "ReinforcementsPopup" with the panel's values.
//   "GoToMapLocation"      "Location" as a cell or an {x, y} dictionary: on the map, the camera
//                          moves there (windows closed to the HUD); elsewhere, the transition.
//   "HandleGenericGoTo"    the game's generic go-to with the context's data.
//   "ReportPlayer"         the first found of "PlayerId", "PlayerID", "TopMemberPlayerID",
//                          "userID", "UserID" decides (it must be above 0), else "ID" above 0; the
//                          metric "ReportUser" and the acknowledgement prompt.
//   "MutePlayer" / "UnmutePlayer"  "PlayerID".
//   "GoToAlliance"         "AllianceID" of 0 or more.
// Arguments written after a name are ignored. ExpectedKeys lists, for the actions that declare
// them, the context keys a panel must hold (documentation for the designers; nothing reads it).
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/OrderedMap.h"
#include "logic/actions/ContextGameFunctionMap.h"
#include "logic/actions/ProfileUIData.h"
#include "binding/context/UIModelContextBase.h"

namespace vyk::quillon {

class ITelemetryManager;
class IMercenaryRescuer;
class UserManager;
class IInventoryCommands;
class IRecommendedActionCollector;
class IPlayerTaskCollector;
class IBattleReportSharing;
class IMarchSelection;
class IGearBreakdown;

class ModelContextFunctionMap : public ContextGameFunctionMap<UIModelContextBase> {
 public:
  static constexpr int32_t RARITY_LEVEL_WARNING = 3;
  static constexpr const char* REPORT_USER_METRIC = "ReportUser";

  void Inject(di::Container& pContainer);

  // "OpenGearUpgrade": the upgrade window of the "ContextInstance" gear, or the prompt of its
  // level's condition when that is not met.
  virtual void OpenGearUpgrade(UIModelContextBase* pContext);
  // "OpenHeroDetailUIFromObtainable": the hero details of the mercenary "SubType" names.
  virtual void OpenHeroDetailUIFromObtainable(UIModelContextBase* pContext);
  // The three report shares: "BattleReportId" with the player's comment ("CommentText"), then the
  // "SHARED_REPORT" notification at once; the private one needs "LastInteractedPlayer".
  virtual void ShareBattleReportWithRealm(UIModelContextBase* pContext);
  virtual void ShareBattleReportWithAlliance(UIModelContextBase* pContext);
  virtual void ShareBattleReportWithMostRecentPlayer(UIModelContextBase* pContext);
  virtual void OpenPlayerProfileUI(UIModelContextBase* pContext);
  virtual void UseItem(UIModelContextBase* pContext);
  virtual void UseItemWithAmountToUse(UIModelContextBase* pContext);
  virtual void OpenRescue(UIModelContextBase* pContext);
  virtual void OpenReinforcements(UIModelContextBase* pContext);
  virtual void GoToMapLocation(UIModelContextBase* pContext);
  virtual void HandleGoTo(UIModelContextBase* pContext);
  // "GoToMarch": the march "ID" names: on the map, a march on its way is selected and the camera
  // moves to any other; elsewhere the transition to the map targets it (or its cell).
  virtual void GoToMarch(UIModelContextBase* pContext);
  // The deployment window for the current marchless mission (its troop spots and enemies); the
  // context is not read. No mission in progress: nothing opens.
  virtual void DeployMission();
  // The details window of the live event that is the context's data; any other data: nothing.
  void ShowEventDetails(UIModelContextBase* pContext);
  void ReportPlayer(UIModelContextBase* pContext);
  void MutePlayer(UIModelContextBase* pContext);
  void UnmutePlayer(UIModelContextBase* pContext);
  void GoToAlliance(UIModelContextBase* pContext);
  // "CollectRecommendedNextAction": collects the recommended action of the context's
  // "SimObjective"; nothing without a context, that key or the recommended-action service.
  void CollectRecommendedNextAction(UIModelContextBase* pContext);
  // "CollectRecommendedPlayerTask": collects the player's task (the context is not read).
  void CollectRecommendedPlayerTask();

  // "GearBreakdown": the breakdown confirmation of the "SelectedItems" gear (pieces worn by a
  // mercenary left out; equal gear of equal rarity grouped with its quantity; the description
  // shown for a rarity above RARITY_LEVEL_WARNING); its "BREAKDOWN" button runs the breakdown,
  // whose reward list opens only after the server's success reply. An entry whose "Context" is no
  // gear record throws InvalidCastException.
  virtual void GearBreakdown(UIModelContextBase* pContext);
  void ProcessGearBreakdown(const std::vector<int64_t>& pGearUniqueIds);

  // The comment typed for a shared report: empty without a live context or "CommentText".
  static std::string GetComment(UIModelContextBase* pContext);

  // The declared context keys of each action that declares them.
  static const library::OrderedMap<std::string, std::vector<std::string>>& ExpectedKeys();

 protected:
  void RegisterContextFunctions() override;

 private:
  std::shared_ptr<ITelemetryManager> telemetryManager;
  std::shared_ptr<IMercenaryRescuer> mercenaryRescuer;
  std::shared_ptr<UserManager> userManager;
  std::shared_ptr<IInventoryCommands> itemUser;
  std::shared_ptr<IRecommendedActionCollector> recommendedManager;
  std::shared_ptr<IPlayerTaskCollector> playerTaskManager;
  std::shared_ptr<IBattleReportSharing> feedManager;
  std::shared_ptr<IMarchSelection> mapManager;
  std::shared_ptr<IGearBreakdown> gearManager;
};

}  // namespace vyk::quillon
