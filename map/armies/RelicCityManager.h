/*
 * Declares a service that answers which relic cities are active from local game data and asks the
 * server for their current data. Both public list methods are thin wrappers over
 * GetAllCitiesInState, so the classification rule lives in one place.
 */
#pragma once
// RelicCityManager: the relic city service (map/armies/IRelicCityManager.h).
//
// A relic city map row whose design row is missing is classified inactive and logged once per
// city. Start-up job "VYK.Quillon.RelicCityManager::InitializeInventory" (RegularManager, level
// 5) loads nothing; a reset only resets the initialisation. Main thread only.

#include <cstdint>
#include <memory>
#include <set>
#include <vector>

#include "app/runtime/ITaskRunner.h"
#include "app/services/IGameData.h"
#include "app/startup/BaseGameManager.h"
#include "core/IMainLoopUtility.h"
#include "map/armies/IRelicCityManager.h"
#include "net/IQuillonServerConnection.h"
#include "platform/di/IDisposable.h"
#include "player/ICalendarManager.h"

namespace vyk::quillon::army {

class RelicCityManager final : public BaseGameManager, public IRelicCityManager, public di::IDisposable {
 public:
  RelicCityManager(std::shared_ptr<network::IQuillonServerConnection> pConnection, std::shared_ptr<IGameData> pGameData,
                   std::shared_ptr<ICalendarManager> pCalendars, std::shared_ptr<library::ITaskRunner> pTaskRunner,
                   std::shared_ptr<library::IMainLoopUtility> pMainLoop);

  static const std::vector<MethodDeclaration<RelicCityManager>>& StartupMethods();
  StartupDeclarations GetStartupDeclarations() override { return DeclarationsOf(*this); }
  void InitializeInventory();
  // Leaves reportedWithoutDesign alone, so a city already logged is not logged again after a
  // reset.
  void ResetManager() { ResetInitialization(); }
  void Dispose() override {}

  std::shared_ptr<library::ITask<std::vector<RelicCityServerCityDataProto>>> GetRelicCities(
      const std::vector<RelicCityId>& pRelicCityIds) override;
  std::vector<RelicCityId> GetAllActiveCities(int32_t pRealmId) override { return GetAllCitiesInState(pRealmId, true); }
  std::vector<RelicCityId> GetAllInactiveCities(int32_t pRealmId) override {
    return GetAllCitiesInState(pRealmId, false);
  }
  std::vector<RelicCityId> GetAllCitiesInState(int32_t pRealmId, bool pIsActive) override;

 private:
  // Never null after construction, like taskRunner; the constructor throws otherwise.
  std::shared_ptr<network::IQuillonServerConnection> connection;
  // May be null, in which case the city lists are empty.
  std::shared_ptr<IGameData> gameData;
  // May be null, in which case no city counts as active.
  std::shared_ptr<ICalendarManager> calendars;
  std::shared_ptr<library::ITaskRunner> taskRunner;
  // May be null; it is only used to delay the answer to an empty request.
  std::shared_ptr<library::IMainLoopUtility> mainLoop;
  // Ids of cities whose missing design row was already logged. It is changed while listing cities,
  // which is one reason GetAllCitiesInState is not const.
  std::set<int32_t> reportedWithoutDesign;
};
VYK_TYPE_NAME(RelicCityManager, "VYK.Quillon.RelicCityManager")

}  // namespace vyk::quillon::army
