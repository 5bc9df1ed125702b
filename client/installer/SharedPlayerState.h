#pragma once
// SharedPlayerState: the local player's state as the shared scripts read it ("PlayerData"), over
// the records the client's services publish in the data centre: the user (id, name, avatar), the
// research (TechSharedData), the inventory (InventorySharedData), the boosts (BoostSharedData),
// the base's buildings (PlayerBaseSharedData), the alliance (AllianceSharedData), the
// mercenaries and gear, the player document's profile, the idle march (IdleMarchSharedData), the
// recommended next action (RecommendedSharedData) and the player's tasks (PlayerTaskSharedData).
//
// Guarantees:
//   - Every answer reads the record as it is at the call: a record published (or replaced) later
//     is seen by the next call, so the scripts' conditions and power follow the player's state.
//   - A record nobody has published yet gives the neutral answer (0, the empty text, no entries,
//     no research level), as the interface's defaults do; reading never publishes anything.
//   - The alliance rank is the member rank's number (None 0 ... Leader 5); 0 outside an alliance.
//   - A boosted number is the boost record's GetBoostedNumber of a single-precision boostable
//     of the base and the given ids, boostable by "Player": per id the player's boost, else the
//     alliance's, an id listed twice counted twice (the rule every reader of boosts uses).
//
// Main thread only (the records are).

#include <memory>

#include "app/services/IGameData.h"
#include "core/IDataCenter.h"
#include "scripting/shared/ISharedPlayerState.h"

namespace vyk::quillon {

class SharedPlayerState final : public ISharedPlayerState {
 public:
  explicit SharedPlayerState(std::shared_ptr<library::IDataCenter> pDataCenter, std::shared_ptr<IGameData> pGameData = nullptr)
      : dataCenter(std::move(pDataCenter)), gameData(std::move(pGameData)) {}

  int32_t GetAvatarId() const override;
  std::string GetName() const override;
  int64_t GetPlayerId() const override;
  std::optional<int32_t> GetResearchedTechLevel(int32_t pTechId) const override;
  std::vector<std::pair<int32_t, int32_t>> GetAllTechResearch() const override;
  int64_t GetObtainableAmount(int32_t pType, int32_t pSubType) const override;
  std::vector<data::Obtainable> GetObtainablesForType(int32_t pType) const override;
  std::map<int32_t, int64_t> GetAssignedObtainablesForType(int32_t pType) const override;
  std::vector<data::Boost> GetAllAppliedBoosts() const override;
  double GetBoostedNumber(const std::vector<int32_t>& pBoostIds, double pBase) const override;
  std::vector<std::pair<int32_t, int32_t>> GetAllBuildings() const override;
  int32_t GetAllianceRank() const override;
  // From the mercenary and gear records, over the mercenary definitions of the game data (a
  // mercenary the game data does not define is left out).
  std::vector<SimMercenary> GetMercenaries() const override;
  std::vector<std::shared_ptr<const IGearData>> GetGear() const override;
  std::optional<std::vector<SquadSave>> GetSquadsSave() const override;
  // From the idle-march record: the chosen option's "ObtainableReference".
  std::optional<IdleMarchChoice> GetIdleMarchChoice() const override;
  // The level: the boosted player variable "PlayerLevel" when the game variables define it, else
  // the profile section of the player document. The VIP rank: the profile section.
  int32_t GetPlayerLevel() const override;
  int32_t GetVipLevel() const override;
  // Whether the static mission service's published state lists the mission as completed (false
  // before it is loaded, and without it).
  bool IsStaticMissionComplete(const std::string& pMissionName) const override;
  // The recommended-action record's next action's reference; the empty text while there is none.
  std::string GetCurrentRecommendedNextAction() const override;
  // The task record's count of current tasks of the objective, collectible or not.
  int32_t GetNumberOfPlayerTasks(const std::string& pObjectiveReference) const override;

 private:
  // The record published under the key, or null (no container is made for an absent key).
  template <class T>
  std::shared_ptr<T> Record(const char* pKey) const;

  std::shared_ptr<library::IDataCenter> dataCenter;
  std::shared_ptr<IGameData> gameData;
};

}  // namespace vyk::quillon
