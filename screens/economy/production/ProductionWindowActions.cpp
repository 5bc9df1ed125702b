#include "screens/economy/production/ProductionWindowActions.h"

#include <memory>

#include "app/services/IWindowUIManager.h"
#include "data/core/GameUtil.h"
#include "data/text/GameText.h"
#include "screens/economy/production/SpeedUpTargetListDataProvider.h"
#include "screens/economy/store/GachaItemListDataProvider.h"
#include "binding/context/UIModelContextBase.h"

namespace vyk::quillon {

namespace {
IWindowUIStack* GameStack(IWindowUIManager* pWindows) { return pWindows != nullptr ? pWindows->CurrentGameStack() : nullptr; }
}  // namespace

bool ProductionWindowActions::OpenSpeedUps(IWindowUIManager* pWindows, SpeedUpsCarouselUIData::SpeedUpTargetTypes pKind,
                                           int64_t pFocus) {
  IWindowUIStack* stack = GameStack(pWindows);
  if (stack == nullptr) return false;
  stack->OpenWindow(std::make_shared<SpeedUpsCarouselUIData>(
      GameText::Get(SPEED_UP_TITLE), std::make_shared<SpeedUpTargetListDataProvider>(), pKind, pFocus));
  return true;
}

bool ProductionWindowActions::OpenMercenaryGatcha(IWindowUIManager* pWindows) {
  IWindowUIStack* stack = GameStack(pWindows);
  if (stack == nullptr) return false;
  stack->OpenWindow(
      std::make_shared<ItemsCarouselUIData>(GameText::Get(GACHA_TITLE), std::make_shared<GachaItemListDataProvider>()));
  return true;
}

void ProductionWindowActions::HandleRequirementGoTo(UIModelContextBase* pRequirementContext) {
  if (pRequirementContext == nullptr) return;
  // The row stays owned by its scene object; the pointer only carries it through the call.
  GameUtil::HandleGoTo(std::shared_ptr<library::IUIModelContext>(std::shared_ptr<library::IUIModelContext>{}, pRequirementContext));
}

}  // namespace vyk::quillon
