/*
 * Stores the event a row shows and finds the services the row works with. Inject fills just the
 * empty service slots, SetServices overwrites them all, and ResolveServices runs Inject on demand,
 * so a row that was not injected can still get its services at first use. CurrentGameStack does
 * this before it asks for a window stack, and the click handlers rely on it.
 */
#include "social/feed/entries/FeedEventItem.h"

#include "app/services/IGameData.h"
#include "app/services/IWindowUIManager.h"
#include "app/services/IWindowUIStack.h"
#include "logic/actions/ProfileUIData.h"
#include "core/IDataCenter.h"
#include "core/INotificationCenter.h"
#include "platform/di/Container.h"
#include "social/feed/FeedManager.h"

namespace vyk::quillon::feed {

void FeedEventItem<void>::SetData(const std::shared_ptr<FeedEvent>& pFeedEventData) {
  if (!pFeedEventData) return;
  FeedEventData = pFeedEventData;
  id = pFeedEventData->Id;
}

void FeedEventItem<void>::Inject(di::Container& pContainer) {
  // A slot that is already set is left alone, so services given by hand survive later calls; one
  // that could not be resolved is tried again on the next call.
  if (!notificationCenter) notificationCenter = pContainer.TryResolve<library::INotificationCenter>();
  if (!dataCenter) dataCenter = pContainer.TryResolve<library::IDataCenter>();
  if (!gameData) gameData = pContainer.TryResolve<IGameData>();
  if (!feedManager) feedManager = pContainer.TryResolve<FeedManager>();
  if (!windowUIManager) windowUIManager = pContainer.TryResolve<IWindowUIManager>();
}

void FeedEventItem<void>::SetServices(std::shared_ptr<library::INotificationCenter> pNotificationCenter,
                                      std::shared_ptr<library::IDataCenter> pDataCenter,
                                      std::shared_ptr<IGameData> pGameData, std::shared_ptr<FeedManager> pFeedManager,
                                      std::shared_ptr<IWindowUIManager> pWindows) {
  // A null argument empties its slot, and the next ResolveServices may fill it from the container.
  notificationCenter = std::move(pNotificationCenter);
  dataCenter = std::move(pDataCenter);
  gameData = std::move(pGameData);
  feedManager = std::move(pFeedManager);
  windowUIManager = std::move(pWindows);
}

void FeedEventItem<void>::ResolveServices() {
  if (di::Container* container = library::GameContainer::Container()) Inject(*container);
}

void FeedEventItem<void>::ProfileButtonClicked() {
  if (!FeedEventData) return;
  if (IWindowUIStack* stack = CurrentGameStack()) stack->ShuffleOpen(std::make_shared<PlayerProfileUIData>(AuthorId()));
}

IWindowUIStack* FeedEventItem<void>::CurrentGameStack() {
  ResolveServices();
  return windowUIManager ? windowUIManager->CurrentGameStack() : nullptr;
}

}  // namespace vyk::quillon::feed
