#pragma once
// UseItemsUI: the use-items window (scene "UseItemsUI", layer "HUD"). It lists the consumable
// items of one purpose and uses them through the services: resource items to make up a missing
// resource (AddResource), hero experience items on one mercenary (AddHeroXp) and VIP point items
// (AddVIP). An item the player lacks but the main store sells can be bought with gold and used in
// one press. The list is rebuilt on every change of the inventory record.
//
//   - Resource and VIP modes list owned items first, each group by item id; hero mode lists the
//     items with a "Rarity" that are owned or sold in the main store, highest rarity first.
//   - Resource and VIP modes use one item per press, whatever "ItemUseCount" holds; hero mode
//     uses "ItemUseCount" items and stops at the first level whose condition fails, showing the
//     condition's text and sending only the uses before it.
//   - Resource mode shows min(owned, target) / target and closes itself once the target is
//     reached; a target of 0 shows a full bar and closes (nothing to make up).
//   - The window closes once: the first close first closes every popup on its stack; later
//     closes do nothing. A purchase that ends after the window was torn down uses nothing.
//   - After teardown no listener of the window remains.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/services/IWindowUIStack.h"
#include "core/DataContainer.h"
#include "data/core/PlayerHoldings.h"
#include "records/Obtainable.h"
#include "logic/actions/BaseWindowUIData.h"
#include "ui/game/AshveldUI.h"

namespace vyk::engine {
class Slider;
class Text;
}  // namespace vyk::engine

namespace vyk::quillon {

class IConditionEvaluator;
class IInventoryManager;
namespace mercenary {
class IMercenaryManager;
}  // namespace mercenary
class INotificationPlayer;
class StoreManager;
class TitleBar;
class UIArray;
class UIModelContextBase;
class UserSharedData;

class UseItemsUI : public engine::Cloneable<UseItemsUI, AshveldUI<UseItemsUIData>> {
 public:
  using UseItemsMode = UseItemsUIData::UseItemsMode;
  static constexpr const char* MODEL_KEY_ITEM_ID = "ItemID";
  // An entry's controls, one state object per "UseButtonState" value: "Buttons/UseButton/Use" and
  // ".../MultiUse" (with the "Quantity" slider), "Buttons/BuyAndUseButton/BuyAndUse", and
  // "Buttons/DisabledButton/BuyAndUse" (never pressable); "Buttons/None" shows nothing.
  static constexpr const char* BUTTONS = "Buttons";
  static constexpr const char* NO_BUTTON_STATE = "None";
  static constexpr const char* USE_BUTTON_STATE = "UseButton";
  static constexpr const char* BUY_AND_USE_BUTTON_STATE = "BuyAndUseButton";
  static constexpr const char* DISABLED_BUTTON_STATE = "DisabledButton";

  UseItemsUI() = default;
  // A copy finds its own parts and services at its set-up.
  UseItemsUI(const UseItemsUI& pOther) : Cloneable(pOther) {}
  ~UseItemsUI() override;

  void CloseWindow() override;
  void OnUseButton(UIModelContextBase* pContext);
  void OnMultiUseButton(UIModelContextBase* pContext);
  void OnMultiUseQuantitySelected(engine::Slider* pSlider);
  void OnUseButtonWithGold(UIModelContextBase* pContext);

  UIModelContextBase* MainContext() const { return mainContext.Get(); }
  UIArray* ItemCollection() const { return itemCollection.Get(); }
  engine::Slider* AmountBar() const { return amountBar.Get(); }
  engine::Text* AmountLabel() const { return amountLabel.Get(); }

  static void BuildTemplate(engine::GameObject* pRoot);
  static void RegisterScene();

 protected:
  void SelfInject() override;
  void Setup(UseItemsUIData& pData) override;
  void TearDown() override;

 private:
  void OnInventoryDataChanged(std::shared_ptr<InventorySharedData> pInventory);
  void OnUserDataChanged(std::shared_ptr<UserSharedData> pUser);
  void OnMercenaryDataChanged(std::shared_ptr<MercenarySharedData> pMercenaries);
  void SetupResource();
  void SetupHero();
  void RefreshResourceProgress();
  void RefreshHeroProgress();
  void ResourceCleanup();
  void HeroCleanup();
  void OnUseItem(int32_t pItemId, int32_t pCount);
  void UseHeroExperience(int32_t pItemId, int32_t pCount);
  int64_t Owned(int32_t pType, int32_t pSubType) const;

  engine::Ref<UIModelContextBase> mainContext;
  engine::Ref<TitleBar> title;
  engine::Ref<engine::Slider> amountBar;
  engine::Ref<engine::Text> amountLabel;
  engine::Ref<UIArray> itemCollection;

  int64_t target = 0;
  UseItemsMode mode = UseItemsMode::AddResource;
  std::optional<data::Obtainable> itemReference;
  std::function<void()> cleanupCallback;
  bool isAlreadyClosing = false;
  bool listeningToInventory = false;
  bool listeningToUser = false;
  std::shared_ptr<mercenary::IMercenaryManager> mercenaryManager;
  std::shared_ptr<IInventoryManager> inventoryManager;
  std::shared_ptr<StoreManager> storeManager;
  std::shared_ptr<IConditionEvaluator> conditionEvaluator;
  std::shared_ptr<INotificationPlayer> notificationPlayer;
  int32_t TargetResourceType = 0;
  int32_t mercID = 0;
  bool registeredToMercenaryChanges = false;
  // Between Setup and TearDown; the count tells one opening from the next.
  bool isOpen = false;
  uint64_t setupCount = 0;
};

}  // namespace vyk::quillon
