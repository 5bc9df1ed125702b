#pragma once
// UIModelContextFunctions: the scene component whose operations the scenes bind to buttons and
// list items; each reads the pressed element's model context and opens a window, asks a
// question or sends a request through a service. Windows open on the current game stack.
//
//   - ManageMercenary: the hero detail window of "Context" (with "ContextInstance" when held).
//   - EquipGearWithMercenarySelection: the owned mercenaries that can take the piece (a slot of
//     its slot id unlocked by level, the piece not already on them), grouped by tribe and by
//     rarity; the pick puts the piece into the first unlocked free slot of its slot id (none: no
//     request), asking first when another mercenary wears it. No candidate: the
//     "NO_MERCENARIES_FOR_ITEM" prompt.
//   - UnequipGear / UpgradeGear: take a piece off its holder / open its upgrade window.
//   - RollGacha: a draw of the context's offer after the price test; one draw at a time across
//     every instance, and a failed draw (or no task) unlocks the next one.
//   - BuyPlayerItem, OpenCorrespondingFeed, ShowRewardsPopupForObtainablesReceived/Saved,
//     OpenWarUI, GoToMapLocationFromLabel.
//
// Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/core/IPlayerMercenary.h"
#include "data/core/PlayerHoldings.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "records/GearGameDataStorage.h"
#include "records/MercenariesData.h"

namespace vyk::quillon {

class IGachaManager;
class IGameData;
class IWindowUIManager;
class StoreManager;
class UIModelContextBase;
namespace mercenary {
class IMercenaryManager;
}  // namespace mercenary

class UIModelContextFunctions final : public engine::Cloneable<UIModelContextFunctions> {
 public:
  UIModelContextFunctions() = default;
  UIModelContextFunctions(const UIModelContextFunctions& pOther) : Cloneable(pOther) {}

  void ManageMercenary(UIModelContextBase* pContext);
  void EquipGearWithMercenarySelection(UIModelContextBase* pContext);
  void UnequipGear(UIModelContextBase* pModel);
  void UpgradeGear(UIModelContextBase* pModel);
  void RollGacha(UIModelContextBase* pModel);
  void BuyPlayerItem(UIModelContextBase* pModelContext);
  void OpenCorrespondingFeed(UIModelContextBase* pContextTarget);
  void ShowRewardsPopupForObtainablesReceived(const std::vector<UIModelContextBase*>& pObtainablesArray);
  void ShowRewardsPopupForObtainablesSaved(const std::vector<UIModelContextBase*>& pObtainablesArray);
  void OpenWarUI();
  void GoToMapLocationFromLabel(const std::string& pText);

  // The pick of the gear-equip selection (the picked item's context).
  void OnMercenaryPicked(UIModelContextBase* pItem);
  static bool IsRollingGacha() { return rollingGacha; }
  static void ResetRollingGacha() { rollingGacha = false; }

 protected:
  void Awake() override { Inject(); }

 private:
  void Inject();
  void SendGearTable();

  std::shared_ptr<library::IDataCenter> dataCenter;
  std::shared_ptr<IGameData> gameData;
  std::shared_ptr<mercenary::IMercenaryManager> mercenaryManager;
  std::shared_ptr<IWindowUIManager> windowUIManager;
  std::shared_ptr<IGachaManager> gachaManager;
  std::shared_ptr<StoreManager> storeManager;

  std::shared_ptr<const data::GearData> gearTargetDefinition;
  std::shared_ptr<const IGearData> gearTargetInstance;
  std::shared_ptr<const IPlayerMercenary> currentlyEquippedOnMerc;
  std::shared_ptr<const IPlayerMercenary> targetMercenaryInstance;
  std::map<int32_t, int64_t> currentGearSlotSetup;
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);

  static inline bool rollingGacha = false;
};

}  // namespace vyk::quillon
