/*
 * Keeps the item store's lists in step with the server and turns a purchase request into a task
 * that ends in success or failure. Offer replies reach OnGetStoreItemsNetResponse through the
 * connection listener, which refills the shared lists by category and then notifies the data
 * container. A purchase goes from BuyItemRequest, through a confirmation prompt when one is
 * needed, to Send, whose callbacks finish the caller's task. Prompt and server callbacks can
 * outlive the service, so those that use it hold a weak pointer to "alive" and test it first.
 */
#include "economy/store/StoreManager.h"

#include <fmt/format.h>

#include <exception>

#include "app/runtime/GameContainer.h"
#include "app/services/IWindowUIManager.h"
#include "data/core/StoreGameData.h"
#include "data/text/GameText.h"
#include "log/Debug.h"
#include "net/MessageUtil.h"
#include "platform/di/Container.h"

namespace vyk::quillon {

namespace sm = network::servermessages;

namespace {
constexpr const char* LOG_FILTER = "Store";

// Used for the log summary only; a value without its own case reads "Invalid".
const char* CategoryName(data::StoreCategory pCategory) {
  switch (pCategory) {
    case data::StoreCategory::Account: return "Account";
    case data::StoreCategory::Speedups: return "Speedups";
    case data::StoreCategory::Resource: return "Resource";
    case data::StoreCategory::War: return "War";
    case data::StoreCategory::Currency: return "Currency";
    default: return "Invalid";
  }
}
}  // namespace

// Clear runs here so that the category keys exist before the first offer reply.
StoreSharedDataInternal::StoreSharedDataInternal(std::shared_ptr<IGameData> pGameData) : gameData(std::move(pGameData)) {
  Clear();
}

std::vector<data::StoreCategory> StoreSharedDataInternal::GetEnumValues() {
  return {data::StoreCategory::Invalid,  data::StoreCategory::Account, data::StoreCategory::Speedups,
          data::StoreCategory::Resource, data::StoreCategory::War,     data::StoreCategory::Currency};
}

// The reference points into storeItemMap, so it must not be kept across a Clear, which each offer
// reply and each reset runs. A category without an entry gets one shared empty list.
const std::vector<data::StoreGood>& StoreSharedDataInternal::GetCategoryItems(data::StoreCategory pCategory) const {
  static const std::vector<data::StoreGood> none;
  const auto found = storeItemMap.find(pCategory);
  return found != storeItemMap.end() ? found->second : none;
}

// An id is dropped silently when there is no store table, when its category is Invalid or when it
// has no goods row. The row is copied into the list and repeats are not merged: ids 7, 7 of one
// category give two entries.
void StoreSharedDataInternal::AddItemToStore(int32_t pItemId) {
  const auto store = gameData ? gameData->Store() : nullptr;
  if (!store) return;
  const data::StoreCategory category = store->GetStoreCategory(pItemId);
  if (category == data::StoreCategory::Invalid) return;
  const data::StoreGood* good = store->GetStoreGood(pItemId);
  if (good == nullptr) return;
  storeItemMap[category].push_back(*good);
}

void StoreSharedDataInternal::Clear() {
  storeItemMap.clear();
  // Indexing alone creates the empty list, so a walk over the map meets every category even with
  // nothing on offer. Invalid gets a list too, but AddItemToStore never fills it.
  for (const auto category : GetEnumValues()) storeItemMap[category];
}

StoreManager::StoreManager(std::shared_ptr<network::IQuillonServerConnection> pServerConnection,
                           std::shared_ptr<library::INotificationCenter> pNotificationCenter,
                           std::shared_ptr<library::IDataCenter> pDataCenter, std::shared_ptr<IGameData> pGameData,
                           std::shared_ptr<library::ITaskRunner> pTaskRunner, std::shared_ptr<IWindowUIManager> pWindows,
                           std::shared_ptr<IStoreGenericManager> pGenericStores)
    : serverConnection(std::move(pServerConnection)),
      notificationCenter(std::move(pNotificationCenter)),
      dataCenter(std::move(pDataCenter)),
      gameData(std::move(pGameData)),
      taskRunner(std::move(pTaskRunner)),
      windows(std::move(pWindows)),
      genericStores(std::move(pGenericStores)),
      storeSharedData(std::make_shared<StoreSharedDataInternal>(gameData)),
      offerListener(decltype(offerListener)::From(this, &StoreManager::OnGetStoreItemsNetResponse)) {
  if (dataCenter) {
    // The container shares this very object and its lists are changed in place, so readers learn
    // of a change only through NotifyChange.
    storeDataContainer = dataCenter->CreateDataContainer<StoreSharedData>(StoreSharedData::KEY,
                                                                          std::shared_ptr<StoreSharedData>(storeSharedData));
  }
  if (notificationCenter) {
    notificationCenter->AddListener(StoreNotifications::GET_STORE_ITEMS_REQUEST,
                                    library::NotifyDelegate<>::From(this, &StoreManager::OnNotificatedGetStoreItemsRequest));
  }
}

StoreManager::~StoreManager() {
  *alive = false;
  // Nothing of the bus or the connection may call a destroyed service.
  try {
    Dispose();
  } catch (const std::exception&) {
    // The bus or the connection was disposed first (teardown): its listeners went with it.
  }
}

void StoreManager::Dispose() {
  Listen(false);
  // The flag lets Dispose run twice, once explicitly and again from the destructor, while the bus
  // listener is removed once. Listen keeps its own flag for the same purpose.
  if (notificationCenter && !disposed) {
    notificationCenter->RemoveListener(StoreNotifications::GET_STORE_ITEMS_REQUEST,
                                       library::NotifyDelegate<>::From(this, &StoreManager::OnNotificatedGetStoreItemsRequest));
  }
  disposed = true;
}

const std::vector<MethodDeclaration<StoreManager>>& StoreManager::StartupMethods() {
  // Each row fills one half and leaves the other nullopt: the first method only initializes, the
  // second only resets.
  static const std::vector<MethodDeclaration<StoreManager>> table = {
      {"InitializeManager", &StoreManager::InitializeManager,
       InitializingMethodAttribute(InitializingFlag::RegularManager, 5, {"PLAYER_DOCUMENT_FETCH"}), std::nullopt},
      {"ResetManager", &StoreManager::ResetManager, std::nullopt, ResettingMethodAttribute(ResettingFlags::AnyReset, 0)},
  };
  return table;
}

void StoreManager::Listen(bool pOn) {
  // Repeated calls do nothing, so the listener is never registered twice. Without a connection
  // "listening" stays false.
  if (listening == pOn || !serverConnection) return;
  if (pOn) {
    serverConnection->RegisterMessageListener<sm::GetStoreItemsNetResponse>(offerListener);
  } else {
    serverConnection->UnregisterMessageListener<sm::GetStoreItemsNetResponse>(offerListener);
  }
  listening = pOn;
}

engine::Routine StoreManager::InitializeManager() {
  if (!PrepareForInitialization()) co_return;
  // The listener goes on before the request is sent, so that the reply finds it. The lists are
  // filled there; the loop below only waits for the task to finish, checking once a frame, and
  // does not look at its result.
  Listen(true);
  if (serverConnection) {
    auto task = serverConnection->SendMessageTask(std::make_shared<sm::GetStoreItemsNetRequest>(), false);
    while (!task->IsFinished()) co_await engine::WaitForNextFrame{};
  }
  FinishInitialization();
}

// The notification bus listener stays on through a reset; only Dispose removes it. The offer
// listener comes back with the next InitializeManager.
void StoreManager::ResetManager() {
  storeSharedData->Clear();
  Listen(false);
  ResetInitialization();
}

void StoreManager::OnNotificatedGetStoreItemsRequest() {
  if (serverConnection) serverConnection->SendMessage(std::make_shared<sm::GetStoreItemsNetRequest>());
}

void StoreManager::OnGetStoreItemsNetResponse(const std::shared_ptr<sm::GetStoreItemsNetResponse>& pMsg) {
  // Each reply replaces the whole offer, so goods the server no longer names disappear. A null
  // message or a missing map leaves the lists empty and still notifies.
  storeSharedData->Clear();
  if (pMsg && pMsg->StoreItemMap) {
    for (const auto& [key, ids] : *pMsg->StoreItemMap) {
      (void)key;
      for (const int32_t id : ids) storeSharedData->AddItemToStore(id);
    }
  }
  // Empty categories are left out of the log line: three War goods alone give "Item store: 3 goods
  // on offer (War 3).", and no goods give "Item store: 0 goods on offer."
  std::string summary;
  size_t total = 0;
  for (const auto& [category, goods] : storeSharedData->StoreItemMap()) {
    if (goods.empty()) continue;
    total += goods.size();
    summary += fmt::format("{}{} {}", summary.empty() ? "" : ", ", CategoryName(category), goods.size());
  }
  Debug::Log(LOG_FILTER, fmt::format("Item store: {} goods on offer{}{}.", total, summary.empty() ? "" : " (", summary.empty() ? "" : summary + ")"));
  if (storeDataContainer) storeDataContainer->NotifyChange();
}

std::shared_ptr<library::ITask<void>> StoreManager::BuyItemRequest(int32_t pItemId, int32_t pItemQuantity,
                                                                  const std::string& pResourceType) {
  auto task = taskRunner->CreateDummyTask<void>();
  // The window manager and the generic stores may be bound after this service.
  if (library::GameContainer::Container() != nullptr) {
    // A service found here is kept for later purchases; one still missing is looked up again on
    // the next call.
    if (!windows) windows = library::GameContainer::Container()->TryResolve<IWindowUIManager>();
    if (!genericStores) genericStores = library::GameContainer::Container()->TryResolve<IStoreGenericManager>();
  }
  IWindowUIStack* stack = windows ? windows->CurrentGameStack() : nullptr;
  if (pResourceType == "Gold" && genericStores && !genericStores->DontShowGoldConfirmPopup()) {
    // Gold is never spent unconfirmed: with no stack to ask on, the purchase is refused.
    if (stack == nullptr) {
      Debug::LogError(LOG_FILTER, fmt::format("Gold purchase of item {} refused: {}.", pItemId, NO_CONFIRMATION_STACK));
      task->Done(std::make_exception_ptr(PurchaseCancelledError(NO_CONFIRMATION_STACK)));
      return task;
    }
    auto config = std::make_shared<PromptConfig>(PromptType::PremiumCurrency, GameText::Get("SPEND_PREMIUM_CURRENCY_PROMPT_TITLE"),
                                                 GameText::Get("SPEND_PREMIUM_CURRENCY_PROMPT_CONTENT"), true);
    // Shared by both buttons and the close callback, so the first answer wins. If closing the
    // prompt after a confirmation also runs closeCallback, it must not fail a task whose purchase
    // is already on its way.
    auto answered = std::make_shared<bool>(false);
    std::weak_ptr<bool> living = alive;
    config->AddButton(PromptButtonData(PromptButtonType::Positive, GameText::Get("CONFIRM_TEXT"),
                                       [this, living, pItemId, pItemQuantity, task, answered] {
                                         if (*answered) return;
                                         *answered = true;
                                         // The prompt may still be open when the service is
                                         // destroyed. "this" may be used only after this test, and
                                         // the task still has to end, so it fails here.
                                         if (living.expired()) {
                                           task->Done(std::make_exception_ptr(std::runtime_error("The item store is gone.")));
                                           return;
                                         }
                                         Send(pItemId, pItemQuantity, task);
                                       }));
    config->AddButton(PromptButtonData(PromptButtonType::Negative, GameText::Get("CANCEL_TEXT"), [task, answered] {
      if (*answered) return;
      *answered = true;
      task->Done(std::make_exception_ptr(PurchaseCancelledError("The player declined the purchase.")));
    }));
    // Closing the prompt without an answer declines the purchase.
    config->closeCallback = [task, answered] {
      if (*answered) return;
      *answered = true;
      task->Done(std::make_exception_ptr(PurchaseCancelledError("The player declined the purchase.")));
    };
    stack->OpenWindow(std::make_shared<PromptUIData>(std::move(config)));
    return task;
  }
  Send(pItemId, pItemQuantity, task);
  return task;
}

void StoreManager::Send(int32_t pItemId, int32_t pItemQuantity, const std::shared_ptr<library::IDummyTask<void>>& pTask) {
  // The failure goes through the task instead of being thrown, so callers handle it like any other
  // failed purchase.
  if (!serverConnection) {
    pTask->Done(std::make_exception_ptr(std::runtime_error("The item store has no server connection.")));
    return;
  }
  std::weak_ptr<bool> living = alive;
  // The recovery step at the end of the chain passes a failed send on to the task. It captures
  // only the task, so it needs no test of "living".
  serverConnection->SendMessageTask(std::make_shared<sm::BuyItemNetRequest>(pItemId, pItemQuantity), false)
      ->ThenRunInMainThread([this, living, pTask, pItemId, pItemQuantity](const std::shared_ptr<sm::BaseResponseMessage>& pReply) {
        try {
          // An error reply arrives here as an ordinary message. It is turned into an exception and
          // handed to the task, and the return keeps the success notification from going out.
          network::MessageUtil::ThrowExceptionIfErrorMessage(pReply);
        } catch (...) {
          pTask->Done(std::current_exception());
          return;
        }
        // The test of "living" comes first because notificationCenter is read through "this". With
        // the service gone only the notification is skipped: the server has accepted the purchase,
        // so the task still succeeds.
        if (!living.expired() && notificationCenter) {
          notificationCenter->Notify(StoreNotifications::BUY_ITEM_REQUEST_SUCCESS, pItemId, pItemQuantity);
        }
        pTask->Done();
      })
      ->RecoverInMainThreadWith([pTask](std::exception_ptr pError) { pTask->Done(pError); });
}

}  // namespace vyk::quillon
