#pragma once
// GameFlowManager: the selector of the game flow in force.
//
// Guarantees:
//   - From InitializeManager on there is always a current flow: a new DefaultGameFlow, replaced
//     by a new DefaultGameFlow at every account change (the account platform's
//     "TOLV.VYKID_Changed") and by whatever a caller hands to ChangeFlow.
//   - A flow made here is not injected at creation: each flow fills its services at the start
//     of its own loading routine.
//   - InvokeFunction calls the current flow's public operation of that name ("IntroBattleComplete"
//     is the one the flows offer); any other name throws GameFlowFunctionException and changes
//     nothing.
//   - The account-change listener is removed by Dispose (and by the destructor), so a torn-down
//     selector is never called.
//
// Made by the service container (default constructor, then Inject, which takes the
// notification centre and subscribes), or by hand with the notification centre.
//
// Main thread only.
//
//   auto flows = container.BindSingleNonLazy<IGameFlowManager, GameFlowManager>();
//   flows->InitializeManager();
//   mainLoop->StartRoutine(flows->CurrentFlow()->StartGameLoading());

#include <memory>
#include <string>
#include <string_view>

#include "app/flow/IGameFlowManager.h"
#include "core/INotificationCenter.h"
#include "core/TypeName.h"
#include "platform/di/Container.h"
#include "platform/di/IDisposable.h"
#include "platform/sdk/TolvTypes.h"

namespace vyk::quillon {

class GameFlowManager final : public IGameFlowManager, public di::IDisposable {
 public:
  // The local preference that the first-time flow sets to 1.
  static constexpr const char* FIRST_TIME_GAME_FLOW_COMPLETE_KEY = "FirstTimeGameFlow";
  static constexpr const char* DEBUG_LOG_FILTER = "Initialization";

  GameFlowManager() = default;
  explicit GameFlowManager(std::shared_ptr<library::INotificationCenter> pNotificationCenter);
  ~GameFlowManager() override;
  GameFlowManager(const GameFlowManager&) = delete;
  GameFlowManager& operator=(const GameFlowManager&) = delete;

  void Inject(di::Container& pContainer);

  void InitializeManager() override;
  std::shared_ptr<IGameFlow> CurrentFlow() override { return gameFlow; }
  void ChangeFlow(std::shared_ptr<IGameFlow> pFlow) override;
  void InvokeFunction(std::string_view pFunctionName) override;
  void Dispose() override;

 private:
  void Subscribe(std::shared_ptr<library::INotificationCenter> pNotificationCenter);
  void OnAccountChanged(const std::shared_ptr<sdk::TolvLoginData>& pLoginData);

  std::shared_ptr<library::INotificationCenter> notificationCenter;
  std::shared_ptr<IGameFlow> gameFlow;
};

VYK_TYPE_NAME(GameFlowManager, "VYK.Quillon.GameFlowManager")

}  // namespace vyk::quillon
