#pragma once
// MercenaryCenterUI: the roster screen (scene "MercenaryCenterUI", layer "HUD", pooled): the
// cards of a mercenary backpack (owned, rescue-ready and intel-holding mercenaries, or all with
// its include-all switch), leading to the hero detail and squad management windows.
// HeroCenterItemUI: a card's row of gear indicators, refreshed on every change of the card's
// "Context". HeroCenterGroupUI: the cards of one tribe group.
//
//   - Details and manage open the hero detail window with the roster's mercenary of the card's
//     record (none when not owned) and the backpack's include-all flag as its ShowAll; a card
//     without a record (or with one the table lacks) opens it on an empty record.
//   - A card's details and manage buttons run the card's own handlers: in the centre they hand
//     the press to the centre; elsewhere the card opens the detail window itself (OpenWindow).
//   - A card without a player mercenary keeps its indicators as they are; a slot whose gear
//     unique id the gear record does not know is shown "Empty".
//   - A tribe group lists records of every tribe (the tribe id names only the display package
//     written as its "Display"): held, then rescuable, then with intel, each by rarity; a mercenary
//     card among its cards is handed its record and held mercenary (what its face reads).
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>

#include "binding/context/BlackboardValueEventData.h"
#include "binding/context/UIModelContextBase.h"
#include "data/core/IPlayerMercenary.h"
#include "data/core/PlayerHoldings.h"
#include "logic/actions/GameWindowUIData.h"
#include "platform/engine/Object.h"
#include "records/MercenariesData.h"
#include "ui/game/AshveldUI.h"
#include "ui/game/InjectedUIItem.h"

namespace vyk::quillon {

class TitleBar;
class UIMercenaryModelContext;
class UIArray;

class MercenaryCenterUI : public engine::Cloneable<MercenaryCenterUI, AshveldUI<MercenaryCenterUIData>> {
 public:
  engine::Ref<TitleBar> Title;
  engine::Ref<UIArray> MercenaryArray;
  engine::Ref<UIModelContextBase> modelContext;
  std::string backpackKey = "MercBackpack";

  // The scene's controls: a card's details and manage buttons ("MercenaryArray/Card/..."), the
  // squad management button, and the list's two sort buttons and its show-all switch.
  static constexpr const char* DETAILS_BUTTON = "DetailsButton";
  static constexpr const char* MANAGE_BUTTON = "ManageButton";
  static constexpr const char* SQUADS_BUTTON = "SquadsButton";
  static constexpr const char* RARITY_SORT_BUTTON = "RaritySortButton";
  static constexpr const char* LEVEL_SORT_BUTTON = "LevelSortButton";
  static constexpr const char* SHOW_ALL_BUTTON = "ShowAllButton";
  static constexpr const char* CARDS_KEY = "Mercenaries";
  // The card's face ("MercenaryArray/Card/..."): its labels, bars, images, state switches and the
  // body button that opens the card's details.
  static constexpr const char* CARD_NAME = "NameLabel";
  static constexpr const char* CARD_LEVEL = "LevelLabel";
  static constexpr const char* CARD_POWER = "PowerLabel";
  static constexpr const char* CARD_TIER = "TierLabel";
  static constexpr const char* CARD_XP_BAR = "ExperienceBar";
  static constexpr const char* CARD_INTEL_BAR = "IntelBar";
  static constexpr const char* CARD_PORTRAIT = "Portrait";
  static constexpr const char* CARD_HEADSHOT = "HeadShot";
  static constexpr const char* CARD_MARCH_ICON = "MarchIcon";
  static constexpr const char* CARD_BORDER = "Border";
  static constexpr const char* CARD_SILHOUETTE = "Silhouette";
  static constexpr const char* CARD_RARITY = "RarityTint";
  static constexpr const char* CARD_FULL_BODY = "FullBody";
  static constexpr const char* CARD_OWNERSHIP = "Ownership";
  static constexpr const char* CARD_MARCH_STATE = "MarchState";
  static constexpr const char* CARD_BODY_BUTTON = "BodyButton";

  MercenaryCenterUI() = default;
  // A copy (the window stack copies the built scene) drives its own scene parts.
  MercenaryCenterUI(const MercenaryCenterUI& pOther);

  void OnDetailsButtonPressed(UIModelContextBase* pModelContextBase);
  void OnManageButtonPressed(UIModelContextBase* pModelContextBase) { OnDetailsButtonPressed(pModelContextBase); }
  void OnLocateButtonPressed(UIModelContextBase* pModelContextBase) { (void)pModelContextBase; }
  void OnViewSquadManagement();

  static void BuildTemplate(engine::GameObject* pRoot);
  // The face of a mercenary card bound to pContext (the card's own context on pCard).
  static void BuildCardFace(engine::GameObject* pCard, UIMercenaryModelContext* pContext);
  static void RegisterScene();

 protected:
  void Setup(MercenaryCenterUIData& pData) override;
  void TearDown() override;

 private:
  // The backpack's list (CARDS_KEY) mapped onto the cards of MercenaryArray.
  void OnCardsChanged(const BlackboardValueEventData& pEventData);
  bool listening = false;
};

class HeroCenterItemUI : public engine::Cloneable<HeroCenterItemUI> {
 public:
  engine::Ref<UIArray> GearIndicatorArray;

  HeroCenterItemUI() = default;
  // A copy (a card copied from the list's template) fills the copy of its indicator list.
  HeroCenterItemUI(const HeroCenterItemUI& pOther);
  ~HeroCenterItemUI() override;

  void Initialize();
  void HandleContextChanged(const BlackboardValueEventData& eventData);
  void Refresh();
  void OnDetailsButtonPressed();
  void OnManageButtonPressed() { OnDetailsButtonPressed(); }
  const data::MercenaryData* CardMercenary() const { return mercenaryData.get(); }

 protected:
  void Awake() override { Initialize(); }
  void Start() override { Refresh(); }
  void OnDestroy() override;

 private:
  engine::Ref<UIModelContextBase> modelContext;
  std::shared_ptr<const data::MercenaryData> mercenaryData;
  std::shared_ptr<const IPlayerMercenary> playerMerc;
  std::shared_ptr<IGameData> GameData;
  std::shared_ptr<library::IDataCenter> DataCenter;
  std::shared_ptr<IWindowUIManager> windowManager;
  bool initialized = false;
};

class HeroCenterGroupUI : public engine::Cloneable<HeroCenterGroupUI, InjectedUIItem> {
 public:
  engine::Ref<UIModelContextBase> Context;
  engine::Ref<UIArray> MercenaryArray;

  HeroCenterGroupUI() = default;
  HeroCenterGroupUI(const HeroCenterGroupUI& pOther) : Cloneable(pOther), Context(pOther.Context), MercenaryArray(pOther.MercenaryArray) {}

  void Setup(const std::string& pTribeID, const std::shared_ptr<MercenarySharedData>& pHeroData);
  // A copy (a group copied with its panel) fills its own card list and context.
  void RemapCopiedParts(const engine::CloneRemap& pMap);
};

}  // namespace vyk::quillon
