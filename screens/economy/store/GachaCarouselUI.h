#pragma once
// GachaCarouselUI: the items carousel that draws. It hosts the "ItemsCarouselUI" scene (a plain
// carousel until its selection is a gacha) and serves GachaCarouselUIData ("GachaCarouselUI").
//
//   - RollGacha draws the selected gacha: nothing while a draw runs (one flag for the whole
//     process), for an empty reference or for costs the player lacks (the cost check shows its
//     prompt). A gold cost above the player's threshold asks first ("CONFIRM_TEXT" sends it).
//     A confirmed gold draw plays sequenceDriver first.
//   - Sending hides the overlay's feed events (for at most 5 s). A result opens the chest ("open"
//     on the animator under modelRootTransform) and, delayTime seconds later, clears the flag and
//     raises OnGachaResultReceived. A failed draw clears the flag at once, shows the feed events
//     again and is logged; closing the window is refused while the flag is set.
//   - MapGachaResults sorts the results by value (junk, items and low rarity first; intel of a
//     mercenary ready to be rescued last; ties keep the server's order) and writes "GachaID" and
//     "GachaResults" on the screen context. A result's "TypeState" is "Intel" (with "IsRescuable"
//     and "IsOwned"), "Gear" (with "IsNew": the player now owns exactly one piece of it) or
//     "Generic".
//   - OnAnimationFinish (the chest animation's end) plays the overlay's resource-gain effects of
//     the results, without the reward list, and shows the feed events again.
//   - The draw flag never outlives the window that set it: a result that arrives while the window
//     is inactive (the reveal cannot start), a window disabled or torn down during its draw or
//     reveal, clears it and shows the feed events again.
//
// The template (BuildTemplate): the carousel's parts, the draw control "OpenChestButton" (a press
// draws), the chest model "Model" whose animator plays "Open" for OPEN_ANIMATION_LENGTH seconds
// when the chest opens (its end runs OnAnimationFinish), the confirmation sequence, and the result
// event wired to MapGachaResults then ShowGachaResultsInPopup. RegisterScene also registers the
// result popup's content template "RewardsCenteredPopup" (the list "Obtainables" of the context's
// "obtainables") when none is registered.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/core/PlayerHoldings.h"
#include "platform/engine/Routine.h"
#include "platform/engine/UIEvent.h"
#include "records/GachaDataStorage.h"
#include "records/Obtainable.h"
#include "binding/context/UIModelContextBase.h"
#include "binding/lists/UICarousel.h"
#include "screens/economy/production/ItemsCarouselUI.h"
#include "ui/game/widgets/IBarItem.h"
#include "ui/game/widgets/ItemBarUI.h"

namespace vyk::engine {
class Animator;
}

namespace vyk::quillon {

class IGachaManager;
class INotificationPlayer;
class IStoreGenericManager;
class SequenceDriver;
namespace mercenary {
class IMercenaryManager;
}

struct GachaCarouselUIData final : ItemsCarouselUIData {
  static constexpr const char* SCENE_NAME = "GachaCarouselUI";
  GachaCarouselUIData(std::string pTitleText, std::shared_ptr<ItemListDataProvider> pProvider, int64_t pFocusTarget = 0)
      : ItemsCarouselUIData(std::move(pTitleText), std::move(pProvider), pFocusTarget) {
    sceneName = SCENE_NAME;
  }
};

// A chest of the draw window's strip (ITEM_BAR_NAME, an item bar over the carousel's items): it
// writes into its item's model context whether it is the focused chest (CHEST_FOCUSED_KEY) and its
// side of the focused one (CHEST_SIDE_KEY: -1 left, 0 focused or none, +1 right).
class ChestBarItem final : public engine::Cloneable<ChestBarItem>, public IBarItem {
 public:
  static constexpr const char* CHEST_FOCUSED_KEY = "BarFocused";
  static constexpr const char* CHEST_SIDE_KEY = "BarSide";
  engine::Ref<UIModelContextBase> Context;

  ChestBarItem() = default;
  // A copy writes into its own item's context.
  void RemapCopiedParts(const engine::CloneRemap& pMap) { engine::RemapToCopy(Context, pMap); }

  engine::Transform* GetContentRoot() override { return transform(); }
  void SetInFocus(bool pIsInFocus, bool pAreAnyInFocus, int pDirection) override;
};

// The strip's focus panel: the chest the strip comes to rest on becomes the carousel's selection.
class ChestBarFocus final : public engine::Cloneable<ChestBarFocus>, public IBarFocusItem {
 public:
  engine::Ref<UICarousel> Carousel;

  ChestBarFocus() = default;
  // A copy selects on its own carousel.
  void RemapCopiedParts(const engine::CloneRemap& pMap) { engine::RemapToCopy(Carousel, pMap); }

  void SetFocusedItem(IBarItem* pItem) override;
};

class GachaCarouselUI : public engine::Cloneable<GachaCarouselUI, ItemsCarouselUI> {
 public:
  static constexpr const char* GACHA_CHEST_UNIQUE_ID_KEY = "UniqueID";
  static constexpr const char* GACHA_RESULT_TYPE_STATE_KEY = "TypeState";
  static constexpr const char* DRAW_BUTTON_NAME = "OpenChestButton";
  static constexpr const char* MODEL_NAME = "Model";
  // The sequence played when a gold confirmation is accepted (CONFIRM_SEQUENCE_NAME): it shows
  // CONFIRM_FLASH_NAME, grows it in over CONFIRM_FLASH_SECONDS and hides it again.
  static constexpr const char* CONFIRM_SEQUENCE_NAME = "ConfirmSequence";
  static constexpr const char* CONFIRM_FLASH_NAME = "ConfirmFlash";
  static constexpr float CONFIRM_FLASH_SECONDS = 0.3F;
  // The chests' strip: an item bar (with its select/info transition) on the carousel, over the
  // carousel's items, given the shown chests each time the carousel refreshes and resting on the
  // selected one; a chest it comes to rest on after a drag is selected. CHEST_INFO_BUTTON switches
  // the strip between its select state and its info state (the strip and the title bar slide
  // aside).
  static constexpr const char* ITEM_BAR_NAME = CAROUSEL_NAME;
  static constexpr const char* ITEM_BAR_FOCUS = "Focus";
  static constexpr const char* ITEM_BAR_FOCUS_PANEL = "FocusPanel";
  // On each chest and on the main display: the draw's name, the count of its item the player
  // holds, and the mark shown while the player can pay for a draw.
  static constexpr const char* CHEST_NAME_LABEL = "Name";
  static constexpr const char* CHEST_COUNT_LABEL = "Count";
  static constexpr const char* CHEST_AFFORDABLE_MARK = "Affordable";
  // The draw's price under a chest and the main display: one cell per cost ("Costs") with its
  // icon, its amount, the amount the player holds and a mark while that is enough.
  static constexpr const char* CHEST_COSTS = "Costs";
  static constexpr const char* CHEST_COST = "Cost";
  static constexpr const char* CHEST_COST_ICON = "Icon";
  static constexpr const char* CHEST_COST_AMOUNT = "Amount";
  static constexpr const char* CHEST_COST_OWNED = "Owned";
  static constexpr const char* CHEST_COST_ENOUGH = "Enough";
  static constexpr const char* CHEST_SELECTED_MARK = "Selected";
  static constexpr const char* CHEST_FOCUSED_MARK = "Focused";
  static constexpr const char* MAIN_DISPLAY_LOOK = "DisplayLook";
  // The selected draw's odds on the main display: the rewards its reward tree ("Tree") can give,
  // one row each with its icon, name, amount and chance ("12.5%"), and the most rewards one draw
  // brings.
  static constexpr const char* MAIN_DISPLAY_ODDS = "Odds";
  static constexpr const char* ODDS_MOST_LABEL = "MostRewards";
  static constexpr const char* ODDS_ROWS = "Chances";
  static constexpr const char* ODDS_ROW = "Chance";
  static constexpr const char* ODDS_ROW_ICON = "Icon";
  static constexpr const char* ODDS_ROW_NAME = "Name";
  static constexpr const char* ODDS_ROW_AMOUNT = "Amount";
  static constexpr const char* ODDS_ROW_CHANCE = "Percent";
  static constexpr const char* CHEST_INFO_BUTTON = "ChestInfoButton";
  static constexpr float ITEM_BAR_SPACING = 240.0F;
  static constexpr float ITEM_BAR_REBOUND_SPEED = 2000.0F;
  // Held down, TURN_LEFT_BUTTON and TURN_RIGHT_BUTTON turn the chest model MODEL_TURN_STEP degrees
  // about its vertical axis at the press and in every frame until the finger lifts or leaves.
  static constexpr const char* TURN_LEFT_BUTTON = "TurnLeftButton";
  static constexpr const char* TURN_RIGHT_BUTTON = "TurnRightButton";
  static constexpr float MODEL_TURN_STEP = 3.0F;
  static constexpr const char* OPEN_STATE = "Open";
  static constexpr float OPEN_ANIMATION_LENGTH = 3.0F;
  static constexpr const char* REWARDS_POPUP_RESOURCE = "RewardsCenteredPopup";
  static constexpr const char* REWARDS_LIST_NAME = "Obtainables";
  // The rewards popup's controls: the same draw once more (its context holds the drawn offer),
  // every won obtainable in the reward list window, and the won obtainables kept in the
  // inventory (gold left out) in that window's saved state.
  static constexpr const char* DRAW_AGAIN_BUTTON = "DrawAgainButton";
  static constexpr const char* ALL_REWARDS_BUTTON = "AllRewardsButton";
  static constexpr const char* SAVED_REWARDS_BUTTON = "SavedRewardsButton";
  using Range = std::pair<float, float>;
  static constexpr Range RESCUABLE_MERCS_SORT_VALUE_RANGE{90.0F, 100.0F};
  static constexpr Range NOT_RESCUABLE_MERCS_SORT_VALUE_RANGE{80.0F, 89.0F};
  static constexpr Range GEAR_ITEMS_SORT_VALUE_RANGE{70.0F, 85.0F};
  static constexpr Range INVENTORY_ITEMS_SORT_VALUE_RANGE{40.0F, 75.0F};
  static constexpr Range JUNK_ITEMS_SORT_VALUE_RANGE{20.0F, 60.0F};

  GachaCarouselUI() = default;
  GachaCarouselUI(const GachaCarouselUI& pOther)
      : Cloneable(pOther), delayTime(pOther.delayTime), OnGachaResultReceived(pOther.OnGachaResultReceived) {}
  static constexpr float FEED_EVENTS_TIMEOUT = 5.0F;

  // Seconds between a result's arrival and the result event.
  float delayTime = 2.0F;
  // The chest model's root (the scene's "Model" when not set) and the sequence played when a
  // gold confirmation is accepted (the scene's "ConfirmSequence" when not set).
  engine::Ref<engine::Transform> modelRootTransform;
  engine::Ref<SequenceDriver> sequenceDriver;
  // Raised after the delay (the scene wires its result display here).
  engine::UIEvent<> OnGachaResultReceived;

  void CloseWindow() override;
  void OnOpenChestClicked() { RollGacha(); }
  void RollGacha();
  void OnGachaResult(const std::vector<data::Obtainable>& pRewards);
  void MapGachaResults();
  void ShowGachaResultsInPopup();
  void OnAnimationFinish();
  // Turns the chest model pDegrees about its vertical axis.
  void TurnModel(float pDegrees);

  const std::vector<data::Obtainable>& LatestGachaResults() const { return latestGachaResults; }
  static bool IsRolling() { return rollingGacha; }
  // The sort key of one result (ascending: least valuable first).
  float SortValue(const data::Obtainable& pObtainable) const;

  static void BuildTemplate(engine::GameObject* pRoot);
  static void RegisterScene();

 protected:
  void SelfInject() override;
  void Setup(ItemsCarouselUIData& pData) override;
  void TearDown() override;
  void WindowWhenDisabled() override;

 private:
  void SendDraw();
  // Gives the strip the shown chests, resting on the carousel's selection.
  void SyncItemBar();
  void ShowFeedEvents(bool pShow);
  library::ValueListPtr ResultDictionaries() const;
  std::shared_ptr<MercenarySharedData> Mercenaries() const;
  std::shared_ptr<GearSharedData> Gear() const;
  engine::Animator* ChestAnimator() const;
  engine::Routine RevealAfterDelay();
  // Clears the process-wide flag when this window set it, and shows the feed events again.
  void EndDraw();

  std::shared_ptr<IGachaManager> gachaManager;
  std::shared_ptr<mercenary::IMercenaryManager> mercManager;
  std::shared_ptr<INotificationPlayer> notificationPlayer;
  std::shared_ptr<IStoreGenericManager> storeGenericManager;
  std::vector<data::Obtainable> latestGachaResults;
  std::string latestGachaID;
  std::shared_ptr<const data::Gacha> latestGacha;
  // The draw this window started and has not ended (0: none); the flag is cleared only for the
  // draw that set it.
  uint64_t ownDraw = 0;
  engine::Ref<UICarousel> barCarousel;
  engine::UIEvent<>::ListenerId barListener = 0;
  bool syncingBar = false;
  static inline bool rollingGacha = false;
  static inline uint64_t currentDraw = 0;
  // Clears the flag when pDraw is the draw that set it.
  static void ClearDraw(uint64_t pDraw);
};

}  // namespace vyk::quillon
