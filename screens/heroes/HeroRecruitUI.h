#pragma once
// HeroRecruitUI: the recruit window (scene "HeroRecruitUI", layer "HUD"): three draw buttons
// built from fixed values ("silverMerc" for 100 coin, "goldMerc" for 100 gold, an inert third).
// A press tests the price (insufficient-resources prompt when the player cannot pay), asks the
// draw service and shows the rewards in the reward list window.
//
//   - The buttons stand one row apart (the collection's mapping lays them out), each where a
//     finger reaches it.
//   - While a draw is asked and not answered, presses are ignored; a failed draw (or no task)
//     clears that state, so the window never stays locked.
//
// Main thread only.

#include <memory>
#include <optional>

#include "app/services/IWindowUIStack.h"
#include "binding/lists/UICollection.h"
#include "platform/engine/Object.h"
#include "records/Obtainable.h"
#include "ui/game/AshveldUI.h"

namespace vyk::quillon {

class IGachaManager;
class TitleBar;
class UIModelContextBase;

struct HeroRecruitUIData final : WindowUIData {
  static constexpr const char* SCENE_NAME = "HeroRecruitUI";
  HeroRecruitUIData() {
    sceneName = SCENE_NAME;
    layer = "HUD";
  }
};

class HeroRecruitUI : public engine::Cloneable<HeroRecruitUI, AshveldUI<HeroRecruitUIData>> {
 public:
  // The parts of a draw button: its name, price and price icon labels, and its tint (on the
  // button's own image).
  static constexpr const char* BUTTON_NAME = "Name";
  static constexpr const char* BUTTON_COST = "Cost";
  static constexpr const char* BUTTON_COST_ICON = "CostIcon";
  static constexpr const char* BUTTON_BACKGROUND = "BackgroundColor";

  // Scene fields: the title bar, the container of the draw buttons and the button template.
  engine::Ref<TitleBar> Title;
  engine::Ref<engine::Transform> GachaButtonRoot;
  engine::Ref<UIModelContextBase> GachaButtonTemplate;

  HeroRecruitUI() = default;
  HeroRecruitUI(const HeroRecruitUI& pOther) : Cloneable(pOther) {}

  void RollGachaButtonClicked(UIModelContextBase* pGachaButton);
  void OnGachaResult(const std::vector<data::Obtainable>& pRewards);
  bool IsRollingGacha() const { return rollingGacha; }
  std::vector<UIModelContextBase*> Buttons() const;

  static void BuildTemplate(engine::GameObject* pRoot);
  static void RegisterScene();

 protected:
  void SelfInject() override;
  void Setup(HeroRecruitUIData& pData) override;

 private:
  std::optional<UICollection<UIModelContextBase>> gachaCollection;
  std::shared_ptr<IGachaManager> gachaManager;
  bool rollingGacha = false;
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

}  // namespace vyk::quillon
