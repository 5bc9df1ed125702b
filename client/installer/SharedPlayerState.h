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
//   - The VIP rank is the local user's own profile (the profile service's answer for the user's
//     id, a recent cached one at once); until the first answer comes it is 0, and while a newer
//     one is asked for the last answer stands. At most one request of its own is out at a time;
//     a request the profile service drops unanswered (a reset) is asked again at the next call.
//   - A boosted number is the boost record's GetBoostedNumber of a single-precision boostable
//     of the base and the given ids, boostable by "Player": per id the player's boost, else the
//     alliance's, an id listed twice counted twice (the rule every reader of boosts uses).
//
// Main thread only (the records are).

#include <functional>
#include <memory>

#include "app/services/IGameData.h"
#include "core/IDataCenter.h"
#include "player/IUserProfileManager.h"
#include "scripting/shared/ISharedPlayerState.h"

namespace vyk::quillon {

class SharedPlayerState final : public ISharedPlayerState {
 public:
  // The profile service, found at the call (it is bound after the scripts' state); none gives a
  // VIP rank of 0.
  using ProfilesSource = std::function<std::shared_ptr<IUserProfileManager>()>;

  explicit SharedPlayerState(std::shared_ptr<library::IDataCenter> pDataCenter, std::shared_ptr<IGameData> pGameData = nullptr,
                             ProfilesSource pProfiles = nullptr)
      : dataCenter(std::move(pDataCenter)), gameData(std::move(pGameData)), profiles(std::move(pProfiles)) {}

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
  // the profile section of the player document. The VIP rank: the user's own profile (above).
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

  // The VIP rank last answered for a user, and the request of its own that is out.
  struct OwnProfile {
    int64_t player = 0;
    int32_t vipRank = 0;
    std::weak_ptr<IUserProfileManager::ProfileTask> asked;
  };

  std::shared_ptr<library::IDataCenter> dataCenter;
  std::shared_ptr<IGameData> gameData;
  ProfilesSource profiles;
  std::shared_ptr<OwnProfile> ownProfile = std::make_shared<OwnProfile>();
};

}  // namespace vyk::quillon
