#pragma once
// IStaticMissionManager: the static missions as the deployment window, the preview window and
// the scene markers reach them; IStaticMissionInfo: a mission's scene marker as the missions
// service drives it; StaticMissionSharedData: the published state, key
// "VYK.Quillon.StaticMissionSharedData" (the completed missions and the registered markers).
//
// Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/runtime/ITask.h"
#include "core/TypeName.h"
#include "data/core/SimMercenary.h"
#include "records/StaticMissionSaveData.h"
#include "scripting/shared/SharedLogicRecords.h"

namespace vyk::quillon {

class IGameData;

class IStaticMissionInfo {
 public:
  virtual ~IStaticMissionInfo() = default;
  virtual const std::string& MissionRef() const = 0;
  // Active shows the marker's visuals (once); inactive destroys its scene object.
  virtual void SetActive(bool pActive, const IGameData& pGameData) = 0;
  // Recomputes the health bar from the mission's current enemies.
  virtual void UpdateTroopsInfo(const IGameData& pGameData) = 0;
};

class StaticMissionSharedData {
 public:
  static constexpr const char* KEY = "VYK.Quillon.StaticMissionSharedData";
  virtual ~StaticMissionSharedData() = default;
  // The registered marker of the mission, or null.
  virtual IStaticMissionInfo* GetSceneInfo(const std::string& pMissionRef) const;
  // Adds the marker when the reference has none; an existing one is kept.
  virtual void SetSceneInfo(const std::string& pMissionRef, IStaticMissionInfo* pInfo);
  virtual void UnregisterSceneInfo(const std::string& pMissionRef);
  virtual bool IsCompleted(const std::string& pMissionName) const;
  // False while no saved state is loaded.
  virtual bool IsCompleted(int32_t pMissionId) const;
  bool IsLoaded() const { return loaded; }

 protected:
  std::map<std::string, IStaticMissionInfo*> StaticMissionInfoByRef;
  bool loaded = false;
  data::StaticMissionSaveData saveData;
};
VYK_TYPE_NAME(StaticMissionSharedData, "VYK.Quillon.StaticMissionSharedData")

class StaticMissionSharedDataInternal final : public StaticMissionSharedData {
 public:
  data::StaticMissionSaveData& SaveData() { return saveData; }
  const data::StaticMissionSaveData& SaveData() const { return saveData; }
  // Makes the state the loaded one.
  void Load(data::StaticMissionSaveData pSaveData) {
    saveData = std::move(pSaveData);
    loaded = true;
  }
};

class IStaticMissionManager {
 public:
  virtual ~IStaticMissionManager() = default;
  virtual std::vector<SimMercenary> GetEnemies(const std::string& pMissionName) = 0;
  virtual std::vector<SimMercenary> GetEnemies(int32_t pMissionId) = 0;
  // True when the outcome completed the mission.
  virtual bool UpdateEnemyTroops(int32_t pMissionId, const std::vector<SimMercenary>& pMercs) = 0;
  // The same by the name's id; then the mission's registered marker refreshes its troops.
  virtual bool UpdateEnemyTroops(const std::string& pMissionName, const std::vector<SimMercenary>& pMercs) = 0;
  virtual void RegisterInfo(IStaticMissionInfo* pInfo) = 0;
  virtual void UnRegisterInfo(IStaticMissionInfo* pInfo) = 0;
  virtual std::shared_ptr<library::ITask<std::shared_ptr<SimCombatReport>>> DoBattle(const SimPlayerArmy& pPlayerArmy,
                                                                                      const std::string& pStaticMissionRef) = 0;
};

}  // namespace vyk::quillon
