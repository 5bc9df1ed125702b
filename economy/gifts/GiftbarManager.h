#pragma once
// GiftbarManager: mirrors the live events' gift bars (GiftbarSharedData under
// "GiftbarSharedData"); it claims nothing and counts no points.
//
//   - Start-up (RegularManager, level 5, after CALENDAR_MANAGER_READY): the points push
//     listener, one GetCurrentGiftbarsNetRequest waited for (a failure still finishes), then the
//     calendar tick listener.
//   - A list reply replaces the whole table without a change notification; entries naming a bar
//     or calendar the game data lacks are skipped; an error or unexpected reply keeps the table.
//   - A points push sets the points of that bar's active instance and notifies once; a push for
//     a bar with no active instance changes nothing.
//   - A tick of a calendar some bar follows fetches the list again; other ticks send nothing.
//   - Reset: both listeners off, the table cleared.
//
// Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "app/runtime/ITask.h"
#include "app/services/IGameData.h"
#include "app/startup/BaseGameManager.h"
#include "core/DataContainer.h"
#include "core/IDataCenter.h"
#include "economy/gifts/GiftbarSharedData.h"
#include "net/IQuillonServerConnection.h"
#include "net/messages/StoreMessages.h"
#include "platform/di/IDisposable.h"
#include "platform/engine/Routine.h"
#include "player/ICalendarManager.h"

namespace vyk::quillon {

class IGiftbarManager {
 public:
  virtual ~IGiftbarManager() = default;
  virtual const std::shared_ptr<library::DataContainer<GiftbarSharedData>>& SharedData() const = 0;
};

class GiftbarManager final : public BaseGameManager, public IGiftbarManager, public di::IDisposable {
 public:
  GiftbarManager(std::shared_ptr<network::IQuillonServerConnection> pServerConnection,
                 std::shared_ptr<ICalendarManager> pCalendarManager, std::shared_ptr<library::IDataCenter> pDataCenter,
                 std::shared_ptr<IGameData> pGameData, GiftbarInstance::NowSource pNow = {});
  ~GiftbarManager() override;

  static const std::vector<MethodDeclaration<GiftbarManager>>& StartupMethods();
  StartupDeclarations GetStartupDeclarations() override { return DeclarationsOf(*this); }
  engine::Routine InitializeManager();
  void ResetManager();
  void Dispose() override {}

  const std::shared_ptr<library::DataContainer<GiftbarSharedData>>& SharedData() const override { return sharedData; }
  const std::shared_ptr<GiftbarSharedDataInternal>& InternalData() const { return internalData; }

 private:
  std::shared_ptr<library::ITask<void>> RequestGiftbars();
  void ApplyList(const std::vector<network::servermessages::GiftbarServerData>& pBars);
  void OnPointsUpdated(const std::shared_ptr<network::servermessages::UpdatePlayerPointsNetResponse>& pPush);
  void OnCalendarTicked(const std::string& pCalendarReference, int32_t pNumTicks);
  void Listen(bool pOn);

  std::shared_ptr<network::IQuillonServerConnection> serverConnection;
  std::shared_ptr<ICalendarManager> calendarManager;
  std::shared_ptr<library::IDataCenter> dataCenter;
  std::shared_ptr<IGameData> gameData;
  GiftbarInstance::NowSource now;
  std::shared_ptr<GiftbarSharedDataInternal> internalData = std::make_shared<GiftbarSharedDataInternal>();
  std::shared_ptr<library::DataContainer<GiftbarSharedData>> sharedData;
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);
  bool listeningToPushes = false;
  bool listeningToTicks = false;
  network::IQuillonServerConnection::ListenerCallback<network::servermessages::UpdatePlayerPointsNetResponse> pointsListener;
  ICalendarManager::CalendarTickedEvent::SimpleDelegate tickListener;
};
VYK_TYPE_NAME(GiftbarManager, "VYK.Quillon.Giftbar.GiftbarManager")

}  // namespace vyk::quillon
