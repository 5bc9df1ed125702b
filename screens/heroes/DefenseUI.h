#pragma once
// DefenseUI: the defence window (scene "DefenseUI", layer "HUD"): the default defender squad
// ("DefensiveSquad": "Members", "Icon", "Power") and the gear of the base's turret in the
// equipment panel, and the way to the defence research tree.
//
//   - The turret is the one owned mercenary whose display package says "DisplayFilter" "Turret";
//     none or more than one leaves the equipment panel as it was. Every change of the gear record
//     sets the panel up again.
//   - The squad is written at set-up and each time the window comes in; a squad whose troops the
//     scripts cannot assign writes nothing on that pass.
//
// Main thread only.

#include <memory>

#include "core/DataContainer.h"
#include "data/core/PlayerHoldings.h"
#include "logic/actions/GameWindowUIData.h"
#include "platform/engine/Object.h"
#include "ui/game/AshveldUI.h"

namespace vyk::quillon {

class HeroDetailEquipmentUI;
class ISharedScriptingManager;
class ISquadRoster;
class TitleBar;
class UIModelContextBase;

class DefenseUI : public engine::Cloneable<DefenseUI, AshveldUI<DefenseUIData>> {
 public:
  // The button that opens the defence research tree.
  static constexpr const char* TECH_TREE_BUTTON = "TechTreeButton";
  // The defender squad's member cards, each pressable.
  static constexpr const char* MEMBERS = "Members";
  // The defender squad's icon and combined power ("DefensiveSquad/Icon", "DefensiveSquad/Power").
  static constexpr const char* SQUAD_ICON = "SquadIcon";
  static constexpr const char* SQUAD_POWER = "SquadPower";
  engine::Ref<TitleBar> Title;
  engine::Ref<HeroDetailEquipmentUI> EquipmentModule;
  engine::Ref<UIModelContextBase> ScreenContext;

  DefenseUI() = default;
  // A copy drives its own title bar, equipment panel and screen context.
  DefenseUI(const DefenseUI& pOther);
  ~DefenseUI() override;

  void DisplayGear(std::shared_ptr<GearSharedData> sharedData);
  void DisplayDefensiveSquad();
  void OpenDefenseTechTree();

  static void BuildTemplate(engine::GameObject* pRoot);
  static void RegisterScene();

 protected:
  void SelfInject() override;
  void Setup(DefenseUIData& pData) override;
  void TearDown() override;
  void PerformWindowIn() override;

 private:
  void Unsubscribe();

  std::shared_ptr<ISquadRoster> MercManager;
  std::shared_ptr<ISharedScriptingManager> scriptManager;
  std::shared_ptr<library::DataContainer<GearSharedData>> gearContainer;
};

}  // namespace vyk::quillon
