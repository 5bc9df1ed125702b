/*
 * Holds the game flow in force and swaps it for a new default flow when the account platform
 * announces an account change. Construction by hand and Inject both go through Subscribe, which
 * keeps the notification centre; that pointer also tells whether there is a listener to remove,
 * and Dispose clears it. Choosing a flow does not start it: the caller runs the loading routine of
 * CurrentFlow.
 */
#include "app/flow/GameFlowManager.h"

#include <stdexcept>
#include <utility>

#include "app/flow/DefaultGameFlow.h"
#include "core/NotificationKey.h"
#include "log/Debug.h"

namespace vyk::sdk {
// The account platform's login data as its notification names it (the same declaration as the
// platform bridge's own).
VYK_TYPE_NAME(TolvLoginData, "TOLV.ITolvLoginData")
}  // namespace vyk::sdk

namespace vyk::quillon {

namespace {
// The platform raises the key with the login data shared (as the session start-up hears it).
using SharedLoginData = std::shared_ptr<sdk::TolvLoginData>;
const library::NotificationKey<SharedLoginData>& AccountChangedKey() {
  static const library::NotificationKey<SharedLoginData> key("TOLV.VYKID_Changed");
  return key;
}

// AddListener and RemoveListener both get their delegate from here, so the removal names the same
// object and method as the registration.
library::NotifyDelegate<SharedLoginData> AccountListener(GameFlowManager* pManager,
                                                         void (GameFlowManager::*pMethod)(const SharedLoginData&)) {
  return library::NotifyDelegate<SharedLoginData>::From(pManager, pMethod);
}
}  // namespace

GameFlowManager::GameFlowManager(std::shared_ptr<library::INotificationCenter> pNotificationCenter) {
  Subscribe(std::move(pNotificationCenter));
}

GameFlowManager::~GameFlowManager() { Dispose(); }

// Does nothing when a centre is already held, so a second call cannot register the listener twice.
void GameFlowManager::Inject(di::Container& pContainer) {
  if (!notificationCenter) Subscribe(pContainer.TryResolve<library::INotificationCenter>());
}

void GameFlowManager::Subscribe(std::shared_ptr<library::INotificationCenter> pNotificationCenter) {
  notificationCenter = std::move(pNotificationCenter);
  if (notificationCenter) {
    notificationCenter->AddListener(AccountChangedKey(), AccountListener(this, &GameFlowManager::OnAccountChanged));
  }
}

void GameFlowManager::Dispose() {
  if (!notificationCenter) return;
  // Also reached from the destructor, where an escaping exception would end the program.
  try {
    notificationCenter->RemoveListener(AccountChangedKey(), AccountListener(this, &GameFlowManager::OnAccountChanged));
  } catch (const std::logic_error&) {
    // A centre disposed first holds no listener any more.
  }
  notificationCenter.reset();
}

void GameFlowManager::InitializeManager() { ChangeFlow(std::make_shared<DefaultGameFlow>()); }

void GameFlowManager::ChangeFlow(std::shared_ptr<IGameFlow> pFlow) {
  if (!pFlow) throw std::invalid_argument("A game flow cannot be null.");
  // Comes after the null check, so a rejected call leaves the old flow in place. The name is read
  // from gameFlow below because pFlow has been moved from.
  gameFlow = std::move(pFlow);
  Debug::Log(DEBUG_LOG_FILTER, "Choosing [" + gameFlow->FlowName() + "] as game flow");
}

void GameFlowManager::InvokeFunction(std::string_view pFunctionName) {
  if (!gameFlow) throw GameFlowFunctionException("There is no game flow to call '" + std::string(pFunctionName) + "' on.");
  if (pFunctionName == "IntroBattleComplete") {
    gameFlow->IntroBattleComplete();
    return;
  }
  throw GameFlowFunctionException("The game flow [" + gameFlow->FlowName() + "] offers no function '" +
                                  std::string(pFunctionName) + "'.");
}

// The login data is ignored: each notification replaces the current flow, even a default one, with
// a fresh one.
void GameFlowManager::OnAccountChanged(const std::shared_ptr<sdk::TolvLoginData>&) { ChangeFlow(std::make_shared<DefaultGameFlow>()); }

}  // namespace vyk::quillon
