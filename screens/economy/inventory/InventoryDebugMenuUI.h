#pragma once
// InventoryDebugMenuUI: the developer inventory window (InventoryDebugMenuUIData): the candidates of
// one category, each with a toggle, one quantity, and a grant of the toggled entries through the
// developer cheat service.
//
//   - Categories: Resources (one per resource type name), Gear (one per gear piece), Junk (one per
//     junk), Intel (one per mercenary of the table), Consumables (one per item of the item
//     table), MissionGenerators (one per mission generator, by the hash of its reference), Units
//     (each unit and its damaged results), Props (one per base prop, by the hash of its
//     reference) and Misc (every generic sub type of the type table); each entry is an
//     obtainable of amount 0 with its display package. MercExperience lists the owned mercenaries
//     ("bonusText" "Level <level>"), MercSkillLevel each owned mercenary's skills of its table row
//     ("bonusText" "Level <skill level>"). A mercenary entry's context is the mercenary's table row
//     with the player mercenary as its instance; a skill entry's instance is its DebugSkillUpgrade.
//     Showing the category already shown keeps the toggles; another one rebuilds the list with
//     every toggle off. "State" names the category.
//   - Each entry is an InventoryDebugMenuItemUI (its context and toggle). RunActionOnItems and
//     GetItemsFromUI / GetSelectedItemsFromUI visit the entries from the last to the first; the
//     typed ones skip entries whose context (data, else instance) holds no T.
//   - OnAddSelected on a mercenary list gives each toggled mercenary the quantity as experience (a
//     new level-1 simulated mercenary of its row) or raises each toggled skill to the quantity as
//     level, through the cheat service, and writes its result line at once (each grant reports
//     through its own task). On the other lists it grants every toggled entry (last entry first)
//     with the quantity as its amount;
//     "MessageBox" says "<sum of the quantities> entries added!" once the grant has succeeded, or
//     "Grant failed: <reason>" when it failed, never before the grant has ended.
//   - Its controls (game buttons): one per category under "Categories" (CATEGORY_BUTTONS), the
//     quantity field (QUANTITY_FIELD, each change read by SetQuantity), select all, deselect
//     all, add selected and close; the pack panel's increase, decrease and add-selected controls.
//
// Developer builds only. Main thread only.

#if defined(VYK_DEBUG)

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "economy/devtools/InventoryDebugMenuUIData.h"
#include "records/MercenariesData.h"
#include "records/Obtainable.h"
#include "screens/economy/inventory/InventoryDebugMenuItemUI.h"
#include "ui/game/AshveldUI.h"

namespace vyk::quillon {

class ICheatManager;
class IPlayerMercenary;
class UIArray;

class InventoryDebugMenuUI final : public engine::Cloneable<InventoryDebugMenuUI, AshveldUI<InventoryDebugMenuUIData>> {
 public:
  enum class InventoryType : int32_t {
    None = -1,
    Resources = 0,
    MercExperience = 1,
    MercSkillLevel = 2,
    Gear = 3,
    Junk = 4,
    Intel = 5,
    Consumables = 6,
    MissionGenerators = 7,
    Units = 8,
    Props = 9,
    Misc = 10
  };
  // One skill of an owned mercenary, the instance of a MercSkillLevel entry.
  struct DebugSkillUpgrade {
    std::shared_ptr<const IPlayerMercenary> playerMercenary;
    int32_t skillId = 0;
  };
  // The label of the category shown ("State"), and an entry's name and level labels.
  static constexpr const char* STATE_LABEL = "State";
  // The result line of the last grant ("MessageBox"), shown once a grant has ended.
  static constexpr const char* MESSAGE_BOX_LABEL = "MessageBox";
  static constexpr const char* ENTRY_NAME = "Name";
  static constexpr const char* ENTRY_BONUS = "Bonus";
  static constexpr const char* ITEMS = "Items";
  static constexpr const char* XP_PANEL = "XpPanel";
  static constexpr const char* QUANTITY_FIELD = "QuantityField";
  static constexpr const char* SELECT_ALL_BUTTON = "SelectAllButton";
  static constexpr const char* DESELECT_ALL_BUTTON = "DeselectAllButton";
  static constexpr const char* ADD_SELECTED_BUTTON = "AddSelectedButton";
  static constexpr const char* CLOSE_BUTTON = "CloseButton";
  // The category controls, each showing its category.
  struct CategoryButton {
    const char* path;
    InventoryType type;
  };
  static constexpr CategoryButton CATEGORY_BUTTONS[] = {
      {"Categories/ResourcesButton", InventoryType::Resources},
      {"Categories/MercExperienceButton", InventoryType::MercExperience},
      {"Categories/MercSkillLevelButton", InventoryType::MercSkillLevel},
      {"Categories/GearButton", InventoryType::Gear},
      {"Categories/JunkButton", InventoryType::Junk},
      {"Categories/IntelButton", InventoryType::Intel},
      {"Categories/ConsumablesButton", InventoryType::Consumables},
      {"Categories/MissionGeneratorsButton", InventoryType::MissionGenerators},
      {"Categories/UnitsButton", InventoryType::Units},
      {"Categories/PropsButton", InventoryType::Props},
      {"Categories/MiscButton", InventoryType::Misc},
  };

  InventoryDebugMenuUI() = default;
  InventoryDebugMenuUI(const InventoryDebugMenuUI& pOther)
      : engine::Cloneable<InventoryDebugMenuUI, AshveldUI<InventoryDebugMenuUIData>>(pOther), InitialType(pOther.InitialType) {}

  InventoryType InitialType = InventoryType::Resources;

  static void BuildTemplate(engine::GameObject* pRoot);
  static void RegisterScene();

  void Show(InventoryType pType);
  void SetupResourcesList() { Show(InventoryType::Resources); }
  void SetupMercenaryList() { Show(InventoryType::MercExperience); }
  void SetupMercSkillsList() { Show(InventoryType::MercSkillLevel); }
  void SetupGearList() { Show(InventoryType::Gear); }
  void SetupJunkList() { Show(InventoryType::Junk); }
  void SetupIntelList() { Show(InventoryType::Intel); }
  void SetupConsumablesList() { Show(InventoryType::Consumables); }
  void SetupMissionGeneratorList() { Show(InventoryType::MissionGenerators); }
  void SetupPropsList() { Show(InventoryType::Props); }
  void SetupUnitList() { Show(InventoryType::Units); }
  void SetupMiscList() { Show(InventoryType::Misc); }
  void SetQuantity(const std::string& pInputQuantity);
  void OnSelectAll() { SetAll(true); }
  void OnDeselectAll() { SetAll(false); }
  void OnAddSelected();
  void OnCloseButton() { CloseWindow(); }

  InventoryType currentInventory = InventoryType::None;
  int64_t currentQuantity = 1;
  UIArray* Items() const;
  // The entries' contexts, in list order.
  std::vector<UIModelContextBase*> Entries() const;
  void SetToggle(UIModelContextBase* pEntry, bool pOn);

  // Runs pAction on every current entry, the last entry first.
  void RunActionOnItems(const std::function<void(InventoryDebugMenuItemUI&)>& pAction) const;
  // Runs pAction on every current entry whose context holds a T, with that value, the last first.
  template <class T>
  void RunActionOnItems(const std::function<void(InventoryDebugMenuItemUI&, const std::shared_ptr<const T>&)>& pAction) const {
    RunActionOnItems([&pAction](InventoryDebugMenuItemUI& pItem) {
      UIModelContextBase* context = pItem.ModelContext.Get();
      if (context == nullptr) return;
      const auto value = context->GetContextAny<std::shared_ptr<const T>>();
      if (value) pAction(pItem, value);
    });
  }
  // The context values of type T of the entries for which pCondition holds, the last entry first.
  template <class T>
  std::vector<std::shared_ptr<const T>> GetItemsFromUI(const std::function<bool(const InventoryDebugMenuItemUI&)>& pCondition) const {
    std::vector<std::shared_ptr<const T>> found;
    RunActionOnItems<T>([&](InventoryDebugMenuItemUI& pItem, const std::shared_ptr<const T>& pValue) {
      if (pCondition(pItem)) found.push_back(pValue);
    });
    return found;
  }
  // The context values of type T of the toggled entries, the last entry first.
  template <class T>
  std::vector<std::shared_ptr<const T>> GetSelectedItemsFromUI() const {
    return GetItemsFromUI<T>([](const InventoryDebugMenuItemUI& pItem) { return pItem.IsOn(); });
  }

 protected:
  void SelfInject() override;
  void Setup(InventoryDebugMenuUIData& pData) override;
  void Start() override;

 private:
  struct MercenaryEntry {
    std::shared_ptr<const IPlayerMercenary> mercenary;
    std::shared_ptr<const data::MercenaryData> row;  // a mercenary entry's table row
    std::shared_ptr<const DebugSkillUpgrade> skill;  // a skill entry's skill
    std::string bonusText;
  };
  std::vector<data::Obtainable> Candidates(InventoryType pType) const;
  std::vector<data::Obtainable> BuildCandidates(InventoryType pType) const;
  std::vector<MercenaryEntry> MercenaryEntries(InventoryType pType) const;
  void SetAll(bool pOn);

  std::shared_ptr<ICheatManager> cheatManager;
};

}  // namespace vyk::quillon

#endif  // VYK_DEBUG
