// GameUtil: free finishing, the busy checks of mercenaries and gear with their prompts, and the
// items for a use case with the item prompts.
#include <cmath>
#include <span>
#include <string>
#include <vector>

#include "app/runtime/GameContainer.h"
#include "app/services/IGameData.h"
#include "app/services/IWindowUIManager.h"
#include "core/StringExtensions.h"
#include "core/StringFormat.h"
#include "data/core/ConditionGameData.h"
#include "data/core/DisplayPackageDataExtensions.h"
#include "data/core/GameUtil.h"
#include "data/core/GearGameData.h"
#include "data/core/ILevelConditionEvaluator.h"
#include "data/core/IPlayerMercenary.h"
#include "data/core/ItemGameData.h"
#include "data/core/MercenariesGameData.h"
#include "data/core/PlayerHoldings.h"
#include "data/core/PlayerVariableUtil.h"
#include "data/text/GameText.h"
#include "diag/Debug.h"

namespace vyk::quillon {

namespace {

constexpr const char* FILTER = "GameUtil";
constexpr const char* PROMPT_SCENE = "PromptUI";
constexpr const char* POPUP_LAYER = "Popup";
constexpr const char* GENERAL_STORE_SCENE = "GeneralStoreUI";
constexpr const char* GENERAL_STORE_LAYER = "HUD";

std::shared_ptr<IWindowUIManager> ContainerWindows() {
  auto* container = library::GameContainer::Container();
  return container != nullptr ? container->TryResolve<IWindowUIManager>() : nullptr;
}

std::string ColoredName(const std::optional<data::DisplayPackageData>& pPackage) {
  return pPackage ? DisplayPackageDataExtensions::GetColorizedName(*pPackage) : std::string();
}

std::string MercenaryName(const IGameData* pGameData, int32_t pMercenaryId) {
  if (pGameData == nullptr || !pGameData->Mercenaries()) return {};
  const data::MercenaryData* row = pGameData->Mercenaries()->GetMercenaryFromId(pMercenaryId);
  return row != nullptr ? ColoredName(row->DisplayPackage) : std::string();
}

bool IsBusy(const IPlayerMercenary& pMercenary) { return pMercenary.Status() == MercenaryStatus::Hired; }

}  // namespace

void GameUtil::OpenPrompt(IGamePrompts* pPrompts, const std::string& pTitle, const std::string& pContent,
                          std::vector<GamePromptButton> pButtons) {
  std::shared_ptr<IGamePrompts> held;
  if (pPrompts == nullptr) {
    if (auto* container = library::GameContainer::Container()) held = container->TryResolve<IGamePrompts>();
    pPrompts = held.get();
  }
  if (pPrompts == nullptr || !pPrompts->OpenPrompt(pTitle, pContent, std::move(pButtons))) {
    Debug::LogWarning(FILTER, "No game window stack to show the prompt '" + pTitle + "' on");
  }
}

// ---- free finishing ----

int64_t GameUtil::GetFinishForFreeTime(std::string_view pKey, const IGameData* pGameData,
                                       library::IDataCenter* pDataCenter) {
  std::shared_ptr<IGameData> heldGameData;
  pGameData = ResolveGameData(pGameData, heldGameData);
  std::shared_ptr<library::IDataCenter> heldCenter;
  pDataCenter = ResolveDataCenter(pDataCenter, heldCenter);
  if (pGameData == nullptr || pDataCenter == nullptr) return 0;
  return PlayerVariableUtil::GetValue(pKey, *pGameData, *pDataCenter);
}

bool GameUtil::IsBuildingFinishableForFree(float pRemainingTime, const IGameData* pGameData,
                                           library::IDataCenter* pDataCenter) {
  const auto free = static_cast<float>(
      GetFinishForFreeTime(PlayerVariableUtil::FINISH_FOR_FREE_BUILDING_SECONDS, pGameData, pDataCenter));
  return pRemainingTime <= free;
}

bool GameUtil::IsResearchFinishableForFree(float pRemainingTime, const IGameData* pGameData,
                                           library::IDataCenter* pDataCenter) {
  const auto free = static_cast<float>(
      GetFinishForFreeTime(PlayerVariableUtil::FINISH_FOR_FREE_RESEARCH_SECONDS, pGameData, pDataCenter));
  return pRemainingTime <= free;
}

float GameUtil::GetTimeUntilFreeConstruction(float pRemainingTime, const IGameData* pGameData,
                                             library::IDataCenter* pDataCenter) {
  const auto free = static_cast<float>(
      GetFinishForFreeTime(PlayerVariableUtil::FINISH_FOR_FREE_BUILDING_SECONDS, pGameData, pDataCenter));
  return pRemainingTime <= free ? 0.0F : pRemainingTime - free;
}

float GameUtil::GetTimeUntilFreeResearch(float pRemainingTime, const IGameData* pGameData,
                                         library::IDataCenter* pDataCenter) {
  const auto free = static_cast<float>(
      GetFinishForFreeTime(PlayerVariableUtil::FINISH_FOR_FREE_RESEARCH_SECONDS, pGameData, pDataCenter));
  return pRemainingTime <= free ? 0.0F : pRemainingTime - free;
}

// ---- busy checks ----

bool GameUtil::AbleToModifyMercenary(int32_t pMercId, bool pDoShowPromptIfBusy, const IGameData* pGameData,
                                     library::IDataCenter* pDataCenter, IGamePrompts* pPrompts) {
  std::shared_ptr<library::IDataCenter> heldCenter;
  pDataCenter = ResolveDataCenter(pDataCenter, heldCenter);
  if (pDataCenter == nullptr) return false;
  const auto roster = pDataCenter->GetData<MercenarySharedData>(MercenarySharedData::KEY);
  const auto mercenary = roster ? roster->GetMercenaryInstance(pMercId) : nullptr;
  if (!mercenary) return false;
  return AbleToModifyMercenary(mercenary.get(), pDoShowPromptIfBusy, pGameData, pPrompts);
}

bool GameUtil::AbleToModifyMercenary(const IPlayerMercenary* pMercenary, bool pDoShowPromptIfBusy,
                                     const IGameData* pGameData, IGamePrompts* pPrompts) {
  if (pMercenary == nullptr || !IsBusy(*pMercenary)) return true;
  if (pDoShowPromptIfBusy) {
    std::shared_ptr<IGameData> held;
    pGameData = ResolveGameData(pGameData, held);
    OpenPrompt(pPrompts, GameText::Get("CANNOT_EDIT_BUSY_MERCENARY_TITLE", true),
               GameText::GetSubstitution("CANNOT_EDIT_BUSY_MERCENARY_DESCRIPTION", {"{mercenaryName}"},
                                         {MercenaryName(pGameData, pMercenary->MercenaryId())}),
               {GamePromptButton(GamePromptButtonType::Positive, "")});
  }
  return false;
}

bool GameUtil::AbleToModifyGear(int64_t pGearUniqueId, const IGameData* pGameData, library::IDataCenter* pDataCenter,
                                IGamePrompts* pPrompts) {
  std::shared_ptr<library::IDataCenter> heldCenter;
  pDataCenter = ResolveDataCenter(pDataCenter, heldCenter);
  if (pDataCenter == nullptr) return true;
  const auto roster = pDataCenter->GetData<MercenarySharedData>(MercenarySharedData::KEY);
  const auto wearer = roster ? roster->FindMercWithEquipped(pGearUniqueId) : nullptr;
  if (!wearer || !IsBusy(*wearer)) return true;
  std::shared_ptr<IGameData> held;
  pGameData = ResolveGameData(pGameData, held);
  std::string gearName;
  if (const auto owned = pDataCenter->GetData<GearSharedData>(GearSharedData::KEY)) {
    if (const auto piece = owned->GetGear(pGearUniqueId); piece && pGameData != nullptr && pGameData->Gear()) {
      if (const auto row = pGameData->Gear()->GetGearFromId(piece->GearId())) gearName = ColoredName(row->DisplayPackage);
    }
  }
  OpenPrompt(pPrompts, GameText::Get("CANNOT_EDIT_BUSY_MERCENARY_GEAR_TITLE", true),
             GameText::GetSubstitution("CANNOT_EDIT_BUSY_MERCENARY_GEAR_DESCRIPTION", {"{gearName}", "{mercenaryName}"},
                                       {gearName, MercenaryName(pGameData, wearer->MercenaryId())}),
             {GamePromptButton(GamePromptButtonType::Positive, "")});
  return false;
}

void GameUtil::OpenUnderConstructionPopup(IGamePrompts* pPrompts) {
  OpenPrompt(pPrompts, GameText::Get("UNDER_CONSTRUCTION_PROMPT_TITLE", true),
             GameText::Get("UNDER_CONSTRUCTION_PROMPT_CONTENT", true),
             {GamePromptButton(GamePromptButtonType::Positive, "")});
}

// ---- items ----

int32_t GameUtil::GetItemForUseCase(data::ItemUseCase pUseCase, bool pIncludeInventoryZero, const IGameData* pGameData,
                                    library::IDataCenter* pDataCenter) {
  std::shared_ptr<IGameData> heldGameData;
  pGameData = ResolveGameData(pGameData, heldGameData);
  if (pGameData == nullptr || !pGameData->Items()) return -1;
  const auto items = pGameData->Items()->GetItemsForUses(std::span<const data::ItemUseCase>(&pUseCase, 1));
  if (items.empty()) return -1;
  if (pIncludeInventoryZero) return items.front()->ItemId;
  std::shared_ptr<library::IDataCenter> heldCenter;
  pDataCenter = ResolveDataCenter(pDataCenter, heldCenter);
  const auto inventory =
      pDataCenter != nullptr ? pDataCenter->GetData<InventorySharedData>(InventorySharedData::KEY) : nullptr;
  if (!inventory) return -1;
  for (const auto& item : items) {
    if (inventory->DoesPlayerHaveObtainable(INVENTORY_ITEM_OBTAINABLE, item->ItemId)) return item->ItemId;
  }
  return -1;
}

void GameUtil::PromptBuyItem(int32_t itemId, const IGameData* pGameData, IGamePrompts* pPrompts) {
  std::shared_ptr<IGameData> held;
  pGameData = ResolveGameData(pGameData, held);
  const auto item = pGameData != nullptr && pGameData->Items() ? pGameData->Items()->GetItem(itemId) : nullptr;
  const std::string name =
      item && item->DisplayPackage ? GameText::Get(item->DisplayPackage->Get("LocNameReference"), true) : std::string();
  OpenPrompt(pPrompts, GameText::Get("NEED_ITEM_TITLE", true), GameText::FormatGet("NEED_ITEM_CONTENT", name),
             {GamePromptButton(GamePromptButtonType::Neutral, GameText::Get("TAB_STORE_TEXT", true), [] {
               const auto windows = ContainerWindows();
               if (!windows) return;
               windows->CloseAllPopups();
               if (IWindowUIStack* stack = windows->CurrentGameStack()) {
                 auto store = std::make_shared<WindowUIData>();
                 store->sceneName = GENERAL_STORE_SCENE;
                 store->layer = GENERAL_STORE_LAYER;
                 stack->ShuffleOpen(std::move(store));
               }
             })});
}

float GameUtil::OverflowWarningRatio(const data::DisplayPackageData* pDisplayPackage) {
  if (pDisplayPackage == nullptr) return DEFAULT_OVERFLOW_WARNING_RATIO;
  const std::string text = pDisplayPackage->Get(OVERFLOW_PERCENTAGE_WARNING);
  if (text.empty()) return DEFAULT_OVERFLOW_WARNING_RATIO;
  if (const auto ratio = library::TryParseSingle(text)) return *ratio;
  Debug::LogWarning(FILTER, "The \"OverflowPercentageWarning\" value '" + text + "' is no number: the ratio is 2");
  return DEFAULT_OVERFLOW_WARNING_RATIO;
}

void GameUtil::ShowOverSpeedupWarning(int32_t pSpeedUpItemID, float pRemainingTime, std::function<void()> pAction,
                                      const IGameData* pGameData, IGamePrompts* pPrompts) {
  std::shared_ptr<IGameData> held;
  pGameData = ResolveGameData(pGameData, held);
  const auto item = pGameData != nullptr && pGameData->Items() ? pGameData->Items()->GetItem(pSpeedUpItemID) : nullptr;
  const auto amountItem = std::dynamic_pointer_cast<const data::PlayerAmountItemData>(item);
  if (!amountItem) {
    if (pAction) pAction();
    return;
  }
  const data::DisplayPackageData* package = amountItem->DisplayPackage ? &*amountItem->DisplayPackage : nullptr;
  const float ratio = OverflowWarningRatio(package);
  if (std::fabs(static_cast<float>(amountItem->Amount) / pRemainingTime) <= ratio) {
    if (pAction) pAction();
    return;
  }
  std::string itemName = package != nullptr ? DisplayPackageDataExtensions::GetColorizedName(*package, "HighlightedText")
                                            : std::string();
  if (itemName.find("{TimeAmount}") != std::string::npos) {
    library::StringExtensions::ReplaceAll(itemName, "{TimeAmount}", GameText::GetTimeAmountStringFrom(amountItem->Amount));
  }
  OpenPrompt(pPrompts, GameText::Get("USE_ITEM", true),
             GameText::GetSubstitution("EXCESSIVE_SPEED_UP_WARNING", {"{itemName}"}, {itemName}),
             {GamePromptButton(GamePromptButtonType::Negative, GameText::Get("CANCEL", true),
                               [] {
                                 const auto windows = ContainerWindows();
                                 if (IWindowUIStack* stack = windows ? windows->CurrentGameStack() : nullptr) {
                                   stack->CloseTo(PROMPT_SCENE, POPUP_LAYER, true);
                                 }
                               }),
              GamePromptButton(GamePromptButtonType::Positive, GameText::Get("CONTINUE", true), std::move(pAction))});
}

// ---- conditions ----

bool GameUtil::CheckAndPromptFailedCondition(const std::vector<std::string>& pConditions, int32_t pLevel,
                                             ILevelConditionEvaluator* pConditionEvaluator, IGamePrompts* pPrompts,
                                             const IGameData* pGameData) {
  std::shared_ptr<ILevelConditionEvaluator> heldEvaluator;
  if (pConditionEvaluator == nullptr) {
    if (auto* container = library::GameContainer::Container()) {
      heldEvaluator = container->TryResolve<ILevelConditionEvaluator>();
    }
    pConditionEvaluator = heldEvaluator.get();
  }
  if (pConditionEvaluator == nullptr) {
    Debug::LogError(FILTER, "No condition evaluator is bound: the conditions are not checked");
    return false;
  }
  for (const std::string& condition : pConditions) {
    if (pConditionEvaluator->EvaluateAtLevel(condition, pLevel)) continue;
    std::shared_ptr<IGameData> held;
    pGameData = ResolveGameData(pGameData, held);
    const auto table = pGameData != nullptr ? pGameData->Conditions() : nullptr;
    const auto data = table ? table->GetConditionData(condition) : nullptr;
    if (!data) Debug::LogWarning(FILTER, "The failed condition set '" + condition + "' is not in the condition table");
    auto goTo = std::make_shared<library::ValueDictionary>();
    goTo->insert_or_assign("Context", data ? library::Value::Record(data) : library::Value());
    OpenPrompt(pPrompts, GameText::Get("ConditionFailedTitle", true),
               data ? ConditionGameData::GetLocalizedDescription(*data) : std::string(),
               {GamePromptButton(GamePromptButtonType::Positive, GameText::Get("GO_TO_TEXT", true),
                                 [goTo] { HandleGoTo(goTo); })});
    return true;
  }
  return false;
}

}  // namespace vyk::quillon
