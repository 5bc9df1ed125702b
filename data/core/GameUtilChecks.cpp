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
#include "core/UserSharedData.h"
#include "data/core/ConditionGameData.h"
#include "data/core/DisplayPackageDataExtensions.h"
#include "data/core/GameUtil.h"
#include "data/core/GearGameData.h"
#include "data/core/ILevelConditionEvaluator.h"
#include "data/core/IPlayerMercenary.h"
#include "data/core/ItemGameData.h"
#include "data/core/MercenariesGameData.h"
#include "data/core/PlayerActivityViews.h"
#include "data/core/PlayerHoldings.h"
#include "data/core/PlayerVariableUtil.h"
#include "data/text/GameText.h"
#include "log/Debug.h"

namespace vyk::quillon {

namespace {

// Answers whether a timer can be finished for free, whether the construction queue has room,
// whether a mercenary or a piece of gear may be edited and which item fits a use, and raises the
// matching prompts. Services come in as optional pointers: a missing one is looked up, held in a
// local shared_ptr while it is used, and replaced by a fixed answer if nothing is found. The
// prompts go out through OpenPrompt, which logs a warning when it cannot show one. Button
// callbacks run after the method has returned, so they look up the window manager at the press.
constexpr const char* FILTER = "GameUtil";
constexpr const char* PROMPT_SCENE = "PromptUI";
constexpr const char* POPUP_LAYER = "Popup";

std::shared_ptr<IWindowUIManager> ContainerWindows() {
  auto* container = library::GameContainer::Container();
  return container != nullptr ? container->TryResolve<IWindowUIManager>() : nullptr;
}

std::string ColoredName(const std::optional<data::DisplayPackageData>& pPackage) {
  return pPackage ? DisplayPackageDataExtensions::GetColorizedName(*pPackage) : std::string();
}

// Gives an empty string at each gap on the way, so a busy prompt can still open without the name.
std::string MercenaryName(const IGameData* pGameData, int32_t pMercenaryId) {
  if (pGameData == nullptr || !pGameData->Mercenaries()) return {};
  const data::MercenaryData* row = pGameData->Mercenaries()->GetMercenaryFromId(pMercenaryId);
  return row != nullptr ? ColoredName(row->DisplayPackage) : std::string();
}

// The mercenary check and the gear check both rest on this test, so Hired is the one status that
// blocks changes.
bool IsBusy(const IPlayerMercenary& pMercenary) { return pMercenary.Status() == MercenaryStatus::Hired; }

}  // namespace

// Showing a prompt is best effort: neither a missing service nor a refusal is reported back, so
// callers return their own result whether or not the player saw anything.
void GameUtil::OpenPrompt(IGamePrompts* pPrompts, const std::string& pTitle, const std::string& pContent,
                          std::vector<GamePromptButton> pButtons) {
  // Declared outside the if so that a resolved object outlives the raw pointer taken from it.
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
  // Zero means no allowance: without the services, the callers below take just a timer at or below
  // zero as free.
  if (pGameData == nullptr || pDataCenter == nullptr) return 0;
  return PlayerVariableUtil::GetValue(pKey, *pGameData, *pDataCenter);
}

// The limit itself counts as free: with an allowance of 300 seconds, 300 left gives true and 301
// gives false.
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

// Gives the wait until IsBuildingFinishableForFree turns true: 420 seconds left with 300 free
// gives 120, and 250 left gives 0. Keep the comparison equal to the one there, or a wait of zero
// could meet a refused free finish.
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

// ---- queues and slots ----

bool GameUtil::IsConstructionQueueFree(const IGameData* pGameData, library::IDataCenter* pDataCenter) {
  std::shared_ptr<IGameData> heldGameData;
  pGameData = ResolveGameData(pGameData, heldGameData);
  std::shared_ptr<library::IDataCenter> heldCenter;
  pDataCenter = ResolveDataCenter(pDataCenter, heldCenter);
  if (pGameData == nullptr || pDataCenter == nullptr) return false;
  const auto limit =
      static_cast<int32_t>(PlayerVariableUtil::GetValue(PlayerVariableUtil::MAX_CONSTRUCTIONS_NUMBER, *pGameData, *pDataCenter));
  // A missing view counts as zero busy buildings. With a limit of 2, one busy building leaves room
  // and two do not.
  const auto base = pDataCenter->GetDataAs<IBusyBuildingsView>(IBusyBuildingsView::KEY);
  return (base ? base->GetBusyBuildingCount() : 0) < limit;
}

// Adds the player's outgoing marches and the starting rallies the player leads: two and one give
// 3. A missing view adds nothing.
int32_t GameUtil::GetDeploySlotsUsedCount(library::IDataCenter* pDataCenter) {
  std::shared_ptr<library::IDataCenter> heldCenter;
  pDataCenter = ResolveDataCenter(pDataCenter, heldCenter);
  if (pDataCenter == nullptr) return 0;
  // Stays at -1 when no user is known, and the rally view is still asked with that id.
  int64_t playerId = -1;
  if (auto user = pDataCenter->GetData<UserSharedData>(UserSharedData::KEY)) {
    if (auto info = user->CurrentUserInfo()) playerId = info->Id();
  }
  int32_t count = 0;
  if (auto armies = pDataCenter->GetDataAs<IOutgoingMarchesView>(IOutgoingMarchesView::KEY)) {
    count = armies->GetOwnOutgoingMarchCount();
  }
  if (auto rallies = pDataCenter->GetDataAs<IRallyLeadersView>(IRallyLeadersView::KEY)) {
    count += rallies->GetStartingRalliesLedBy(playerId);
  }
  return count;
}

// ---- busy checks ----

bool GameUtil::AbleToModifyMercenary(int32_t pMercId, bool pDoShowPromptIfBusy, const IGameData* pGameData,
                                     library::IDataCenter* pDataCenter, IGamePrompts* pPrompts) {
  // An unknown id or a missing roster gives false with no prompt, even when one was asked for, so
  // false does not prove that the player saw a message.
  std::shared_ptr<library::IDataCenter> heldCenter;
  pDataCenter = ResolveDataCenter(pDataCenter, heldCenter);
  if (pDataCenter == nullptr) return false;
  const auto roster = pDataCenter->GetData<MercenarySharedData>(MercenarySharedData::KEY);
  const auto mercenary = roster ? roster->GetMercenaryInstance(pMercId) : nullptr;
  // Has to come before the hand-over: the overload takes a null mercenary as free to modify and
  // would turn an unknown id into true.
  if (!mercenary) return false;
  return AbleToModifyMercenary(mercenary.get(), pDoShowPromptIfBusy, pGameData, pPrompts);
}

// The flag decides on the message alone: a busy mercenary gives false either way.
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

// Gear is locked through its wearer: it may be changed unless the mercenary who has it equipped is
// busy. Unlike the mercenary check by id, missing player data gives true here, and there is no
// flag to hold the prompt back.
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
    // The owned piece maps the unique id to the id the gear table needs. A gap here leaves
    // gearName empty, and the prompt still opens.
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
  // This answer ignores what the player owns and needs no data centre. If the table gives items 11
  // and 12 and the player has just 12, the result is 11 here but 12 from the loop below.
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

// An unknown item still opens the prompt, with an empty name in its text. The method returns
// before the player chooses; the way to the store lies in the button's callback.
void GameUtil::PromptBuyItem(int32_t itemId, const IGameData* pGameData, IGamePrompts* pPrompts) {
  std::shared_ptr<IGameData> held;
  pGameData = ResolveGameData(pGameData, held);
  const auto item = pGameData != nullptr && pGameData->Items() ? pGameData->Items()->GetItem(itemId) : nullptr;
  const std::string name =
      item && item->DisplayPackage ? GameText::Get(item->DisplayPackage->Get("LocNameReference"), true) : std::string();
  OpenPrompt(pPrompts, GameText::Get("NEED_ITEM_TITLE", true), GameText::FormatGet("NEED_ITEM_CONTENT", name),
             {GamePromptButton(GamePromptButtonType::Neutral, GameText::Get("TAB_STORE_TEXT", true), [] {
               // Looked up at the press instead of captured at opening, so the callback cannot use
               // a window manager that is gone by then.
               const auto windows = ContainerWindows();
               if (!windows) return;
               windows->CloseAllPopups();
               if (IWindowUIStack* stack = windows->CurrentGameStack()) {
                 stack->ShuffleOpen(std::make_shared<GeneralStoreUIData>(std::string()));
               }
             })});
}

// A missing package, an empty value and text that is no number all give the default. Just the last
// is logged, since in the other two cases no ratio was set.
float GameUtil::OverflowWarningRatio(const data::DisplayPackageData* pDisplayPackage) {
  if (pDisplayPackage == nullptr) return DEFAULT_OVERFLOW_WARNING_RATIO;
  const std::string text = pDisplayPackage->Get(OVERFLOW_PERCENTAGE_WARNING);
  if (text.empty()) return DEFAULT_OVERFLOW_WARNING_RATIO;
  if (const auto ratio = library::TryParseSingle(text)) return *ratio;
  Debug::LogWarning(FILTER, "The \"OverflowPercentageWarning\" value '" + text + "' is no number: the ratio is 2");
  return DEFAULT_OVERFLOW_WARNING_RATIO;
}

// Runs pAction at once when the item is not too large for the time left, otherwise hands it to the
// Continue button. Callers must not run the action themselves, nor count on it having run on
// return.
void GameUtil::ShowOverSpeedupWarning(int32_t pSpeedUpItemID, float pRemainingTime, std::function<void()> pAction,
                                      const IGameData* pGameData, IGamePrompts* pPrompts) {
  std::shared_ptr<IGameData> held;
  pGameData = ResolveGameData(pGameData, held);
  const auto item = pGameData != nullptr && pGameData->Items() ? pGameData->Items()->GetItem(pSpeedUpItemID) : nullptr;
  // Casting a null item gives null too, so an unknown item and one that carries no amount both run
  // the action without a warning.
  const auto amountItem = std::dynamic_pointer_cast<const data::PlayerAmountItemData>(item);
  if (!amountItem) {
    if (pAction) pAction();
    return;
  }
  const data::DisplayPackageData* package = amountItem->DisplayPackage ? &*amountItem->DisplayPackage : nullptr;
  const float ratio = OverflowWarningRatio(package);
  // Tells how many times the item covers the time left. With a limit of 2, 3600 against 1800 gives
  // 2 and runs at once, while 3600 against 1200 gives 3 and warns. Zero time left gives infinity,
  // or NaN for a zero amount; neither passes this test under a finite limit, so the warning is
  // shown.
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
  // True means that a condition failed and its prompt was requested. False covers both a full pass
  // and a check that could not be made, and just the error log tells them apart.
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
    // The first failure ends the check, so list order decides what the player is told: if the
    // second and third of three fail, just the second gets a prompt.
    if (pConditionEvaluator->EvaluateAtLevel(condition, pLevel)) continue;
    // Lives for this pass of the loop alone, while pGameData may point to what it holds. The block
    // must therefore end in a return and not go on to another condition.
    std::shared_ptr<IGameData> held;
    pGameData = ResolveGameData(pGameData, held);
    const auto table = pGameData != nullptr ? pGameData->Conditions() : nullptr;
    const auto data = table ? table->GetConditionData(condition) : nullptr;
    if (!data) Debug::LogWarning(FILTER, "The failed condition set '" + condition + "' is not in the condition table");
    // Shared because the button's callback runs after this method has returned and must co-own the
    // dictionary it passes to HandleGoTo.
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

// Takes the condition names and the level from the UI context. No context, a key not found or a
// value of the wrong kind gives false, the same result as a full pass.
bool GameUtil::CheckAndPromptFailedCondition(const std::string& pConditionKey, const std::string& pLevelKey,
                                             library::IUIModelContext* pContext,
                                             ILevelConditionEvaluator* pConditionEvaluator, IGamePrompts* pPrompts,
                                             const IGameData* pGameData) {
  if (pContext == nullptr) return false;
  library::Value found;
  if (!pContext->SearchWithKey(pConditionKey, found, true)) return false;
  library::ValueListPtr list;
  if (!found.TryConvertTo(list) || !list) return false;
  std::vector<std::string> conditions;
  conditions.reserve(list->size());
  // The names are all collected before the first is evaluated, so one entry that is no string
  // cancels the whole check instead of leaving it half done.
  for (const library::Value& entry : *list) {
    const auto* name = entry.GetIf<std::string>();
    if (name == nullptr) {
      Debug::LogWarning(FILTER, "The conditions under '" + pConditionKey + "' are not all names: nothing is checked");
      return false;
    }
    conditions.push_back(*name);
  }
  // Reusing found is fine here, because the names have already been copied into conditions.
  if (!pContext->SearchWithKey(pLevelKey, found, true)) return false;
  int32_t level = 0;
  if (!found.TryConvertTo(level)) return false;
  return CheckAndPromptFailedCondition(conditions, level, pConditionEvaluator, pPrompts, pGameData);
}

}  // namespace vyk::quillon
