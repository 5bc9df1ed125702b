/*
 * Builds the alliance, feed and mini chat managers from what the container holds and binds each
 * under its own type and the interfaces it serves, so lookups by any of those types reach one
 * shared instance. Dependencies are looked up once, while the binding method runs. Order therefore
 * matters: the feed manager asks for the alliance manager and the mini chat for the feed manager,
 * so they are to be bound in that sequence.
 */
#include "client/installer/SocialServices.h"

#include "app/runtime/ITaskRunner.h"
#include "app/services/IBlobManager.h"
#include "app/services/IGameData.h"
#include "core/IDataCenter.h"
#include "core/IMainLoopUtility.h"
#include "core/INotificationCenter.h"
#include "data/core/ILevelConditionEvaluator.h"
#include "logic/conditions/IObjectiveManager.h"
#include "map/armies/IRallyManager.h"
#include "map/model/MapManager.h"
#include "net/IQuillonServerConnection.h"
#include "net/startup/ILoginManager.h"
#include "net/startup/IServerTimeManager.h"
#include "player/UserManager.h"
#include "social/alliance/AllianceManager.h"
#include "social/feed/FeedManager.h"
#include "social/feed/MiniChatManager.h"

namespace vyk::quillon {

namespace {

// The rally service answers the alliance manager's refresh after a join. It holds the rally
// service weakly: the rally service in turn holds the alliance manager's membership answers.
class RallyRefresher final : public IRallyRefresher {
 public:
  explicit RallyRefresher(std::weak_ptr<IRallyManager> pRallies) : rallies(std::move(pRallies)) {}
  void FetchAllRalliesFromServer() override {
    // Locking at each call keeps the rally service alive during the fetch; once it is gone, the
    // refresh does nothing.
    if (auto manager = rallies.lock()) manager->FetchAllRalliesFromServer();
  }

 private:
  std::weak_ptr<IRallyManager> rallies;
};

std::shared_ptr<IRallyRefresher> MakeRallyRefresher(di::Container& pContainer) {
  auto rallies = pContainer.TryResolve<IRallyManager>();
  // With no rally service bound at this moment the alliance manager is given null, and one bound
  // later is not picked up.
  if (!rallies) return nullptr;
  return std::make_shared<RallyRefresher>(rallies);
}

}  // namespace

void SocialServices::BindAllianceManager(di::Container& pContainer) {
  auto manager = pContainer.Instantiate<AllianceManager>(
      pContainer.Resolve<network::IQuillonServerConnection>(), pContainer.Resolve<library::IDataCenter>(),
      pContainer.TryResolve<library::INotificationCenter>(), pContainer.TryResolve<IObjectiveManager>(),
      MakeRallyRefresher(pContainer), pContainer.TryResolve<IGameData>(), pContainer.Resolve<library::ITaskRunner>(),
      pContainer.TryResolve<ILevelConditionEvaluator>());
  pContainer.BindInstance<AllianceManager>(manager);
  // The army and mercenary services and the model contexts ask it their two alliance questions
  // (army::IAllianceMembership is IAllianceManager).
  pContainer.BindInstance<IAllianceManager>(manager);
  // Commands and relations are further views of the same object, so a change made through one
  // shows through the others.
  pContainer.BindInstance<IAllianceCommands>(manager);
  pContainer.BindInstance<IAllianceRelations>(manager);
}

void SocialServices::BindFeedManager(di::Container& pContainer) {
  // The alliance manager is requested by its concrete type, which is the first binding
  // BindAllianceManager makes.
  auto manager = pContainer.Instantiate<feed::FeedManager>(
      pContainer.Resolve<network::IQuillonServerConnection>(), pContainer.TryResolve<login::ILoginManager>(),
      pContainer.Resolve<library::IDataCenter>(), pContainer.TryResolve<IObjectiveManager>(),
      pContainer.TryResolve<IBlobManager>(), pContainer.TryResolve<servertime::IServerTimeManager>(),
      pContainer.TryResolve<AllianceManager>(), pContainer.Resolve<library::IMainLoopUtility>());
  pContainer.BindInstance<feed::FeedManager>(manager);
  // Code that shares battle reports can depend on this interface alone and still reach the same
  // feed manager.
  pContainer.BindInstance<IBattleReportSharing>(manager);
}

void SocialServices::BindMiniChatManager(di::Container& pContainer) {
  auto manager = pContainer.Instantiate<feed::MiniChatManager>(
      pContainer.TryResolve<library::INotificationCenter>(), pContainer.Resolve<library::IDataCenter>(),
      pContainer.TryResolve<IGameData>(), pContainer.TryResolve<feed::FeedManager>(),
      pContainer.TryResolve<UserManager>(), pContainer.Resolve<library::IMainLoopUtility>());
  pContainer.BindInstance<feed::MiniChatManager>(manager);
  pContainer.BindInstance<feed::IMiniChatManager>(manager);
  // The link is made only here, so the map service has to be bound before this method runs;
  // otherwise the mini chat is still bound, but the map is not told of it.
  if (auto map = pContainer.TryResolve<map::MapManager>()) map->SetMiniChat(manager);
}

}  // namespace vyk::quillon
