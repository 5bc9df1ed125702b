/*
 * Turns the shared tech and player base data into the window's model values and sends the player's
 * clicks on as research requests. Shared data changes and the TechBecameFree trigger both lead to
 * OnTechDataChanged, which rereads everything, stores nextLevelData, EndTimeStamp and TotalTime,
 * and ends in UpdateProgessValues. That step makes or drops elapsedTime, from which LateUpdate
 * moves the countdown between refreshes. The research starts depend on nextLevelData as the last
 * refresh left it. ModelContext and requirementsUI are plain pointers that the owner sets before
 * Setup; a null one is skipped.
 */
#include "screens/economy/research/ResearchUISteps.h"

#include <algorithm>
#include <cmath>

#include "app/runtime/ElapsedTime.h"
#include "app/runtime/Time.h"
#include "app/services/IGameData.h"
#include "app/services/IStoreGenericManager.h"
#include "app/services/IWindowUIManager.h"
#include "data/core/DisplayPackageGameData.h"
#include "data/core/GameUtil.h"
#include "data/core/TechGameData.h"
#include "data/text/GameText.h"
#include "data/text/GameTextID.h"
#include "economy/bundles/BundleUIData.h"
#include "economy/inventory/TransactionUtil.h"
#include "screens/economy/production/PremiumConfirmation.h"
#include "screens/economy/production/ProductionWindowActions.h"
#include "economy/production/ResolvedService.h"
#include "screens/economy/research/ResearchRequirementsUI.h"
#include "economy/research/TechManager.h"
#include "logic/conditions/IConditionEvaluator.h"
#include "binding/context/UIModelContextBase.h"

namespace vyk::quillon {

using library::Value;

ResearchUISteps::Actions ResearchUISteps::ActionsOf(const std::shared_ptr<TechManager>& pTechManager) {
  // The actions hold the manager weakly, so a window does not keep it alive; once it is gone, a
  // request does nothing.
  std::weak_ptr<TechManager> weak = pTechManager;
  return Actions{
      [weak](int32_t pId) {
        if (auto manager = weak.lock()) manager->UpgradeTech(pId);
      },
      [weak](int32_t pId) {
        if (auto manager = weak.lock()) manager->UpgradeTechNow(pId);
      },
      [weak](int32_t pId) {
        if (auto manager = weak.lock()) manager->FinishTechForFree(pId);
      },
  };
}

ResearchUISteps::ResearchUISteps(int32_t pTechId, Services pServices, Actions pActions)
    : selectedTechID(pTechId), services(std::move(pServices)), actions(std::move(pActions)) {
  services.dataCenter = ResolvedService(services.dataCenter);
  services.gameData = ResolvedService(services.gameData);
  services.conditionEvaluator = ResolvedService(services.conditionEvaluator);
  services.windows = ResolvedService(services.windows);
  services.storeManager = ResolvedService(services.storeManager);
  services.mainLoop = ResolvedService(services.mainLoop);
  // Both callbacks are kept as members because TearDown has to unregister the same objects that
  // Setup registered.
  techsChanged = library::DataContainer<TechSharedData>::Callback::From(this, &ResearchUISteps::OnTechsChanged);
  playerBaseChanged =
      library::DataContainer<PlayerBaseSharedData>::Callback::From(this, &ResearchUISteps::OnPlayerBaseChanged);
}

ResearchUISteps::~ResearchUISteps() { TearDown(); }

void ResearchUISteps::Setup() {
  // Must exist before the first refresh below, since UpdateProgessValues arms it and returns early
  // without it.
  if (!TechBecameFree) TechBecameFree = std::make_unique<TriggerTime>([this] { OnTechDataChanged(); }, services.mainLoop);
  const auto packages = services.gameData ? services.gameData->DisplayPackages() : nullptr;
  if (packages && ModelContext != nullptr) ModelContext->SetValues(&packages->GetFromTechId(selectedTechID));
  // The flag keeps a repeated Setup from registering the callbacks twice.
  if (services.dataCenter && !listening) {
    services.dataCenter->RegisterOnDataChanged<PlayerBaseSharedData>(PlayerBaseSharedData::KEY, playerBaseChanged);
    services.dataCenter->RegisterOnDataChanged<TechSharedData>(TechSharedData::KEY, techsChanged);
    listening = true;
  }
  // Fills the model once from the present data; after this, only a change or the trigger refreshes
  // it.
  OnTechDataChanged();
}

void ResearchUISteps::TearDown() {
  // TearDown runs from the destructor too, so it may come a second time; the cleared flag then
  // skips the unregistering.
  if (listening && services.dataCenter) {
    try {
      services.dataCenter->UnregisterOnDataChanged<PlayerBaseSharedData>(PlayerBaseSharedData::KEY, playerBaseChanged);
      services.dataCenter->UnregisterOnDataChanged<TechSharedData>(TechSharedData::KEY, techsChanged);
    } catch (const std::exception&) {
      // The data centre went first (the client's teardown): nothing is left to listen to.
    }
  }
  listening = false;
  if (TechBecameFree) TechBecameFree->Dispose();
  // Without a countdown LateUpdate returns at once, so the contexts are no longer written.
  elapsedTime.reset();
}

// The delivered record is ignored: the refresh reads the current one from the data centre, so both
// callbacks share one path.
void ResearchUISteps::OnTechsChanged(std::shared_ptr<TechSharedData>) { OnTechDataChanged(); }

void ResearchUISteps::OnPlayerBaseChanged(std::shared_ptr<PlayerBaseSharedData>) { OnTechDataChanged(); }

bool ResearchUISteps::FinishableForFree(float pRemaining) const {
  return GameUtil::IsResearchFinishableForFree(pRemaining, services.gameData.get(), services.dataCenter.get());
}

std::shared_ptr<const TechSharedData> ResearchUISteps::Techs() const {
  return services.dataCenter ? services.dataCenter->GetData<TechSharedData>(TechSharedData::KEY) : nullptr;
}

void ResearchUISteps::OnTechDataChanged() {
  const auto techs = Techs();
  const auto table = services.gameData ? services.gameData->Tech() : nullptr;
  // Without the tech table nothing is written, and the model and nextLevelData keep their earlier
  // values.
  if (!table) return;
  // A technology the player does not have yet counts as level 0.
  const auto owned = techs && techs->HasUserTech(selectedTechID) ? techs->GetUserTech(selectedTechID) : nullptr;
  const int32_t level = owned ? owned->Level : 0;
  const int32_t maxLevel = table->GetMaxLevel(selectedTechID);
  const data::TechData* tech = table->GetTech(selectedTechID);
  if (ModelContext != nullptr) {
    // The row stays owned by the table, which the value keeps alive.
    const std::shared_ptr<const data::TechData> row = tech != nullptr ? std::shared_ptr<const data::TechData>(table, tech) : nullptr;
    GameUtil::SetLevelupTableContext(level, Value::Record(row), *ModelContext);
  }
  // At level 4 of 10 this is the row of level 5; at level 10 it is null, which blanks the time and
  // cost texts and stops both research starts.
  nextLevelData = level < maxLevel ? table->GetTechLevel(selectedTechID, level + 1) : nullptr;

  const auto running = techs ? techs->GetNextCompletedTech() : nullptr;
  // Reset first, so that a finished research leaves no old countdown behind when nothing runs now.
  EndTimeStamp = 0.0F;
  TotalTime = 0.0F;
  if (running) {
    EndTimeStamp = running->CompletionTime;
    // The running record still carries the level reached before, so a research from level 2 takes
    // its total time from the row of level 3. The running technology need not be the selected one.
    const data::TechLevelData* runningNext = table->GetTechLevel(running->TechId, running->Level + 1);
    TotalTime = runningNext != nullptr ? static_cast<float>(runningNext->DurationCost) : 0.0F;
  }
  IConditionEvaluator* evaluator = services.conditionEvaluator.get();
  // Unlocking is judged by the conditions of level 1, whatever level the player has. The
  // evaluator's null check sits in this chain, so a true result also proves that the evaluator
  // exists.
  const bool unlocked = tech != nullptr && techs && techs->AreRequirementsMet(tech->UnlockTechConditions) &&
                        evaluator != nullptr && evaluator->EvaluateResearch(selectedTechID, 1, nullptr);
  // Relies on unlocked being tested first: only then may the evaluator be used without another
  // null check.
  const bool canResearchNext =
      unlocked && nextLevelData != nullptr && evaluator->EvaluateResearch(selectedTechID, level + 1, nullptr);

  // Comes before the return below, so the panel is set up even when the window has no model
  // context.
  if (requirementsUI != nullptr) requirementsUI->Setup(selectedTechID, nextLevelData, running);
  if (ModelContext == nullptr) return;
  ModelContext->SetValue("TechID", Value(selectedTechID));
  ModelContext->SetValue("TechLevel", Value(level));
  ModelContext->SetValue("TechNextLevel", Value(level + 1));
  ModelContext->SetValue("TechMaxLevel", Value(maxLevel));
  ModelContext->SetValue("TechLevelOfMaxLevel", Value(GameText::FormatGet(GameTextID::DIVIDE_SYMBOL, level, maxLevel)));
  // Capped at the maximum: level 3 of 10 describes level 4, and level 10 of 10 describes level 10
  // again.
  ModelContext->SetValue("techDescription", Value(table->GetTechLocalizedDescription(
                                                selectedTechID, std::min(level + 1, maxLevel), services.gameData.get())));
  // Level 0 has no current level to describe, so the key is left untouched.
  if (level > 0) {
    ModelContext->SetValue("currentTechDescription",
                           Value(table->GetTechLocalizedDescription(selectedTechID, level, services.gameData.get())));
  }
  ModelContext->SetValue("TechRequiredTime",
                         Value(nextLevelData != nullptr ? GameText::GetTimeStringFrom(nextLevelData->DurationCost) : std::string()));
  ModelContext->SetValue("TechPremiumCost", Value(nextLevelData != nullptr
                                                      ? GameText::GetAmountStringOf(nextLevelData->InstantPremiumCost)
                                                      : std::string()));
  std::string goldIcon;
  if (nextLevelData != nullptr) {
    if (const auto packages = services.gameData->DisplayPackages()) {
      // The amount of 0 does not matter here, as only the type and subtype are used to find the
      // icon.
      const data::Obtainable gold = TransactionUtil::GeneratePremiumCost(0, services.gameData.get());
      goldIcon = packages->GetFromObtainable(gold.Type, gold.SubType).Get("Icon");
    }
  }
  ModelContext->SetValue("TechPremiunCostIcon", Value(goldIcon));
  ModelContext->SetValue("TechBonus", Value(std::string()));
  std::string state = "Locked";
  // With the unlock conditions met, level 0 gives Unlocked, 3 of 10 gives Progress and 10 of 10
  // gives Mastered; otherwise it stays Locked at any level.
  if (unlocked) state = level == 0 ? "Unlocked" : level < maxLevel ? "Progress" : "Mastered";
  ModelContext->SetValue("TechState", Value(state));

  std::string progress;
  // Only the selected technology's own research shows as in progress or free to finish; another
  // one running locks this window's research, even if its conditions are met.
  if (running && running->TechId == selectedTechID) {
    const float remaining = running->CompletionTime - library::Time::Default().RealTime();
    progress = FinishableForFree(remaining) ? "ResearchFinishFree" : "ResearchInProgress";
  } else if (running) {
    progress = "ResearchLocked";
  } else {
    progress = canResearchNext ? "ResearchAvailable" : "ResearchLocked";
  }
  ModelContext->SetValue("ResearchProgressState", Value(progress));
  // Has to come last, because it works from the EndTimeStamp and TotalTime stored above.
  UpdateProgessValues();
}

void ResearchUISteps::UpdateProgessValues() {
  const float remaining = EndTimeStamp - library::Time::Default().RealTime();
  const float total = TotalTime;
  // With no research EndTimeStamp is 0, so the remaining time is not positive and the per-frame
  // countdown is dropped, as it is for one that has run out.
  if (total != 0.0F && remaining > 0.0F && total > 0.0F) {
    elapsedTime = std::make_unique<library::ElapsedTime>(total, remaining);
  } else {
    elapsedTime.reset();
  }
  // Made even when nothing runs, so the bound view gets a countdown object in each case.
  const auto countdown = std::make_shared<const library::ElapsedTime>(total, remaining);
  if (ModelContext != nullptr) {
    ModelContext->SetValue("ResearchTimeRemaining", Value::Record(countdown));
    // With 600 in total and 150 left this gives 1 - 150 / 600 = 0.75; the test for 0 avoids a
    // division by zero when nothing runs.
    ModelContext->SetValue("ResearchProgress", Value(total != 0.0F ? 1.0F - remaining / total : 0.0F));
    ModelContext->SetValue("ResearchProgressText",
                           Value(GameText::GetTimeAmountStringFrom(static_cast<int64_t>(std::max(remaining, 0.0F)))));
  }
  if (!TechBecameFree) return;
  const float clamped = countdown->Remaining();
  // When the time is up or finishing is already free there is no later moment to wait for.
  if (clamped <= 0.0F || FinishableForFree(clamped)) {
    TechBecameFree->Stop();
  } else {
    // With 900 left and a free-finish time of 300 the trigger is set for 600; its refresh then
    // turns the state to ResearchFinishFree.
    TechBecameFree->SetTrigger(
        GameUtil::GetTimeUntilFreeResearch(clamped, services.gameData.get(), services.dataCenter.get()));
  }
}

void ResearchUISteps::LateUpdate() {
  if (!elapsedTime) return;
  const Value progress(elapsedTime->ElapsedPercentage());
  // Rounded up, so with 0.4 left the text still shows one second instead of zero.
  const Value text(GameText::GetTimeAmountStringFrom(static_cast<int64_t>(std::ceil(elapsedTime->Remaining()))));
  // The panel has a context of its own and shows the same countdown, so both get the same values.
  for (UIModelContextBase* context : {ModelContext, requirementsUI != nullptr ? requirementsUI->Context : nullptr}) {
    if (context == nullptr) continue;
    context->SetValue("ResearchProgress", progress);
    context->SetValue("ResearchProgressText", text);
  }
}

// Runs one of the callbacks before it returns, or neither. pOnFail answers only for costs that
// cannot be paid; the other refusals end silently.
void ResearchUISteps::CheckResearchRequirements(const std::vector<data::Obtainable>& pCosts,
                                                const std::function<void()>& pOnPass,
                                                const std::function<void()>& pOnFail, bool pBypassQueueCheck) {
  if (nextLevelData == nullptr) return;
  const auto techs = Techs();
  if (!pBypassQueueCheck && techs && techs->GetNextCompletedTech()) return;
  // A missing evaluator counts as a refusal.
  if (!services.conditionEvaluator ||
      !services.conditionEvaluator->EvaluateResearch(selectedTechID, nextLevelData->LevelId, nullptr)) {
    return;
  }
  const TransactionServices transaction{services.dataCenter.get(), services.gameData.get(), services.windows.get()};
  if (TransactionUtil::TestTransaction(pCosts, false, transaction)) {
    if (pOnPass) pOnPass();
  } else if (pOnFail) {
    pOnFail();
  }
}

void ResearchUISteps::OnResearchClicked() {
  if (nextLevelData == nullptr) return;
  const int32_t id = selectedTechID;
  // No fail callback is given, so a click without enough resources does nothing.
  CheckResearchRequirements(ResearchRequirementsUI::CostsOf(*nextLevelData), [this, id] {
    if (actions.UpgradeTech) actions.UpgradeTech(id);
  }, nullptr, false);
}

void ResearchUISteps::OnResearchNowClicked() {
  // Without a next level the price is a mere placeholder: the check below returns before using it.
  const int64_t price = nextLevelData != nullptr ? nextLevelData->InstantPremiumCost : 0;
  const data::Obtainable gold = TransactionUtil::GeneratePremiumCost(price, services.gameData.get());
  const int32_t id = selectedTechID;
  auto start = actions.UpgradeTechNow;
  CheckResearchRequirements(
      {gold},
      [this, id, start, price] {
        // Captures copies of the request and the id instead of this, so it can still run after a
        // confirmation that outlasts these steps.
        auto run = [start, id] {
          if (start) start(id);
        };
        // Without a store manager to judge the price no confirmation is due: the research starts at once.
        if (!services.storeManager) {
          run();
          return;
        }
        RunWithPremiumConfirmation(services.windows.get(), services.storeManager.get(), price, std::move(run));
      },
      [this] {
        // Reached when the gold is short; without a window stack nothing opens.
        if (IWindowUIStack* stack = services.windows ? services.windows->CurrentGameStack() : nullptr) {
          stack->OpenWindow(std::make_shared<BundleUIData>());
        }
      },
      true);
}

// Like the other handlers it leaves the model alone; the window follows with the next change of
// the shared data.
void ResearchUISteps::OnFinishFreeClicked() {
  if (actions.FinishTechForFree) actions.FinishTechForFree(selectedTechID);
}

void ResearchUISteps::OnSpeedUPClicked() {
  ProductionWindowActions::OpenSpeedUps(services.windows.get(), SpeedUpsCarouselUIData::SpeedUpTargetTypes::Research,
                                        selectedTechID);
}

void ResearchUISteps::OnHandleRequirementButton(UIModelContextBase* pRequirementContext) {
  ProductionWindowActions::HandleRequirementGoTo(pRequirementContext);
}

void ResearchUISteps::OpenMercenaryGatcha() { ProductionWindowActions::OpenMercenaryGatcha(services.windows.get()); }

}  // namespace vyk::quillon
