/*
 * Gathers the services that can raise HUD badges into one Sources record and builds the badge
 * manager from it. The sources are looked up with TryResolve, so a client that binds only some of
 * them still gets a manager. The lookups happen while the method runs, so a service has to be
 * bound before the call for the record to hold it.
 */
#include "client/installer/HudServices.h"

#include "base/PlayerBaseManager.h"
#include "economy/gifts/GiftingManager.h"
#include "economy/inventory/InventoryManager.h"
#include "economy/research/TechManager.h"
#include "heroes/IMercenaryManager.h"
#include "logic/cheats/ICheatManager.h"
#include "map/armies/IArmyManager.h"
#include "map/armies/IRallyManager.h"
#include "screens/hud/CheatNoticeableSource.h"
#include "social/alliance/IAllianceDonationRequestManager.h"
#include "social/alliance/IAlliancePendingJoinManager.h"
#include "screens/hud/NoticeableManager.h"
#include "social/feed/FeedManager.h"
#include "social/quests/tasks/PlayerTaskManager.h"

namespace vyk::quillon {

void HudServices::BindNoticeableManager(di::Container& pContainer) {
  auto dataCenter = pContainer.TryResolve<library::IDataCenter>();
  NoticeableManager::Sources sources;
  sources.mercenaries = pContainer.TryResolve<mercenary::IMercenaryManager>();
  sources.gifting = pContainer.TryResolve<IGiftingManager>();
  sources.pendingJoins = pContainer.TryResolve<IAlliancePendingJoinManager>();
  sources.donationRequests = pContainer.TryResolve<IAllianceDonationRequestManager>();
  sources.feed = pContainer.TryResolve<feed::FeedManager>();
  sources.tasks = pContainer.TryResolve<tasks::IPlayerTaskManager>();
  sources.inventory = pContainer.TryResolve<InventoryManager>();
  sources.research = pContainer.TryResolve<TechManager>();
  sources.armies = pContainer.TryResolve<army::IArmyManager>();
  sources.rallies = pContainer.TryResolve<IRallyManager>();
  sources.playerBase = pContainer.TryResolve<INoticeableSource>();
  // The developer service is wrapped in a source of its own; without that service sources.cheats
  // is left as it was. dataCenter is copied here, not moved, because the manager still needs it
  // below.
  if (auto cheats = pContainer.TryResolve<ICheatManager>()) {
    sources.cheats = std::make_shared<CheatNoticeableSource>(std::move(cheats), dataCenter);
  }
  auto manager = pContainer.Instantiate<NoticeableManager>(std::move(dataCenter), std::move(sources));
  // Both contracts lead to the same instance, so the badge state is the same through either.
  pContainer.BindInstance<NoticeableManager>(manager);
  pContainer.BindInstance<INoticeableManager>(manager);
}

}  // namespace vyk::quillon
