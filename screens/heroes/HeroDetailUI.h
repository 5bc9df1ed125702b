#pragma once
// HeroDetailUI: the hero detail window (scene "HeroDetailUI", layer "HUD") of one mercenary of the
// game data, owned or not: level, experience, power, positions, troops, intel, rescue, the
// combat-category graph, the skills and equipment panels, and the strip of other mercenaries.
//
//   - Every change of the roster, gear or inventory record rebuilds the whole window (both
//     panels and the strip); a mercenary that leaves the roster keeps the last player mercenary
//     the window saw.
//   - The strip: the owned mercenaries (rarity, then id, highest first), then the rescue-ready
//     ones, then those with intel (or all of "DisplayFilter" "Standard" with ShowAll), each group
//     by rarity then id. ShuffleToMercOffset steps (offset + i + n) mod n through the not-owned
//     part; a strip click keeps the open screen, the arrows return it to its default. Its entries
//     stand one item step apart; it scrolls to the shown mercenary once, at the delayed start-up
//     or, when the bound list view hands the rows over later, as soon as the shown row is there.
//   - Divisions never show infinity or NaN: an intel requirement or a next-level experience of 0
//     gives 0.
//   - The power is that of the owned mercenary with full troops of the strongest vehicle its
//     factory makes (tier 1 without the factory); 0 when not owned or the unit is unknown.
//
// Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/DataContainer.h"
#include "core/Value.h"
#include "data/core/IPlayerMercenary.h"
#include "data/core/PlayerHoldings.h"
#include "logic/actions/GameWindowUIData.h"
#include "platform/engine/Object.h"
#include "ui/game/AshveldUI.h"

namespace vyk::quillon {

namespace data {
struct MercenaryData;
struct UnitData;
}  // namespace data
class HeroDetailEquipmentUI;
class HeroDetailSkillsUI;
class InfiniteItemPanel;
class StatefulObject;
class TitleBar;
class UIModelContextBase;

class HeroDetailUI : public engine::Cloneable<HeroDetailUI, AshveldUI<HeroDetailUIData>> {
 public:
  static constexpr const char* DisplayFilter = "Standard";

  engine::Ref<TitleBar> Title;
  engine::Ref<UIModelContextBase> MainContext;
  engine::Ref<StatefulObject> MainScreenStateController;
  engine::Ref<InfiniteItemPanel> MercPanel;
  float MercPanelOpenListNormal = 0.5F;
  float MercPanelOpenItemNormal = 0.5F;
  engine::Ref<HeroDetailSkillsUI> SkillsModule;
  engine::Ref<HeroDetailEquipmentUI> EquipmentModule;

  // The scene's controls: the strip of the other mercenaries (its entries pressable), the
  // stepping and experience buttons, a skill row's learn and upgrade buttons (under its
  // "ProgressState" states) and the equipment's buttons (HeroDetailEquipmentUI::BuildInto).
  static constexpr const char* MERC_STRIP = "MercStrip";
  // The scripting tag of the strip's endless list, by which tutorial scripts scroll it.
  static constexpr const char* MERC_STRIP_TAG = "HeroDetail/OtherMercs";
  static constexpr const char* PREVIOUS_BUTTON = "PreviousButton";
  static constexpr const char* NEXT_BUTTON = "NextButton";
  // The shade at the strip's left edge.
  static constexpr const char* STRIP_SHADE = "LeftShade";
  static constexpr const char* PORTRAIT = "Portrait";
  static constexpr const char* ADD_XP_BUTTON = "AddXPButton";
  // The mercenary's details: "OwnedStates", and under DETAILS the labels "Level" (of "MaxLevel"),
  // "Power", "Position", "Target", "TroopLimit", "TroopType", "Intel" (of the required), the
  // "IntelBar" and the marks "Rescuable", "BelowHeadquarters" and "SkillsBreadCrumb".
  static constexpr const char* DETAILS = "Details";
  // The experience bar and "current/next" label, the level states ("DefaultState",
  // "ReachedMaxLevelState"), and the mercenary at its maximum level with its unit capacity.
  static constexpr const char* EXPERIENCE_BAR = "ExperienceBar";
  static constexpr const char* EXPERIENCE_LABEL = "ExperienceLabel";
  static constexpr const char* LEVEL_STATE = "LevelState";
  static constexpr const char* MAX_LEVEL_MERCENARY = "MaxLevelMercenary";
  static constexpr const char* LEARN_BUTTON = "LearnButton";
  static constexpr const char* UPGRADE_SKILL_BUTTON = "UpgradeSkillButton";
  static constexpr const char* SKILL_PROGRESS_STATES = "ProgressStates";
  static constexpr const char* EQUIP_BUTTON = "EquipButton";
  static constexpr const char* UNEQUIP_BUTTON = "UnequipButton";
  static constexpr const char* UPGRADE_BUTTON = "UpgradeButton";

  HeroDetailUI() = default;
  // A copy (the window stack copies the built scene) drives its own scene parts.
  HeroDetailUI(const HeroDetailUI& pOther);
  ~HeroDetailUI() override;

  // Raised when the player picks another mercenary in the strip; the equipment panel listens
  // while it is enabled. Listeners are removed by the id AddListener gave.
  struct SelectAnotherMercEvent {
    uint64_t AddListener(std::function<void()> pListener);
    void RemoveListener(uint64_t pId);
    bool HasListeners() const { return !listeners.empty(); }
    void Invoke() const;
    std::map<uint64_t, std::function<void()>> listeners;
    uint64_t next = 0;
  };
  static SelectAnotherMercEvent& OnDidSelectAnotherMerc();

  void Init(HeroDetailUIData& pData);
  void UpdateInit(const data::MercenaryData* merc, bool keepState);
  void UpdateContents();
  void OnHeroDataChanged(std::shared_ptr<MercenarySharedData> pData);
  void OnGearDataChanged(std::shared_ptr<GearSharedData> pData);
  void OnInventoryChanged(std::shared_ptr<InventorySharedData> pData);
  void OnAddXPButtonPressed();
  void OtherMercClicked(UIModelContextBase* clickedContext);
  void ShuffleToMercOffset(int32_t offset);
  void OnLocateButtonPressed() {}
  static std::string GetPositionLocRef(int32_t pSlotId);
  std::vector<std::shared_ptr<const IPlayerMercenary>> GetOwnedPlayerHeroes(const MercenarySharedData& pData) const;
  std::vector<const data::MercenaryData*> GetMercList(const MercenarySharedData& pData, bool includeAll) const;
  void PopulateOtherMercs();
  double GetMercenaryCurrentMaxPower(const IPlayerMercenary& pPlayerHero) const;
  const data::UnitData* GetStrongestUnlockedUnitOrWeakestUnit(int32_t pRole) const;

  const data::MercenaryData* ShownMercenary() const { return mercenaryData; }
  const std::shared_ptr<const IPlayerMercenary>& ShownInstance() const { return mercenaryInstance; }
  int32_t MercIndex() const { return mercIndex; }

  static void BuildTemplate(engine::GameObject* pRoot);
  static void RegisterScene();

 protected:
  void Setup(HeroDetailUIData& pData) override;
  void TearDown() override;
  void DelayedStartup() override;
  void Update() override;

 private:
  void Unsubscribe();
  void ScrollToShownMercenary();

  const data::MercenaryData* mercenaryData = nullptr;
  std::shared_ptr<const IPlayerMercenary> mercenaryInstance;
  bool showAll = false;
  int32_t mercIndex = -1;
  bool scrollPending = false;  // the delayed start-up's scroll, until the panel holds the shown row
  const std::vector<std::string> slots{"FRONT", "MIDDLE", "BACK", "ANY_TEXT"};
  std::shared_ptr<library::DataContainer<MercenarySharedData>> heroContainer;
  std::shared_ptr<library::DataContainer<GearSharedData>> gearContainer;
  std::shared_ptr<library::DataContainer<InventorySharedData>> inventoryContainer;
};

}  // namespace vyk::quillon
