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
//     obtainable of amount 0 with its display package. Showing the category already shown keeps the
//     toggles; another one rebuilds the list with every toggle off. "State" names the category.
//   - OnAddSelected grants every toggled entry (last entry first) with the quantity as its amount;
//     "MessageBox" says "<sum of the quantities> entries added!" once the grant has succeeded, or
//     "Grant failed: <reason>" when it failed, never before the grant has ended.
//
// Developer builds only. Main thread only.

#if defined(VYK_DEBUG)

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "economy/devtools/InventoryDebugMenuUIData.h"
#include "records/Obtainable.h"
#include "ui/game/AshveldUI.h"

namespace vyk::quillon {

class ICheatManager;
class UIArray;
class UIModelContextBase;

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
  static constexpr const char* ITEMS = "Items";

  InventoryDebugMenuUI() = default;
  InventoryDebugMenuUI(const InventoryDebugMenuUI& pOther)
      : engine::Cloneable<InventoryDebugMenuUI, AshveldUI<InventoryDebugMenuUIData>>(pOther), InitialType(pOther.InitialType) {}

  InventoryType InitialType = InventoryType::Resources;

  static void BuildTemplate(engine::GameObject* pRoot);
  static void RegisterScene();

  void Show(InventoryType pType);
  void SetupResourcesList() { Show(InventoryType::Resources); }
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

 protected:
  void SelfInject() override;
  void Setup(InventoryDebugMenuUIData& pData) override;

 private:
  std::vector<data::Obtainable> Candidates(InventoryType pType) const;
  void SetAll(bool pOn);

  std::shared_ptr<ICheatManager> cheatManager;
};

}  // namespace vyk::quillon

#endif  // VYK_DEBUG
