#pragma once
// MercenarySharedDataInternal: the mercenary service's roster record (MercenarySharedData, KEY
// "HeroSharedData"): the held mercenaries by id and the player's squads (at most
// MAX_NUM_SAVED_SQUADS, in defensive priority order, index 0 the default defender) with the
// index of the squads each mercenary belongs to.
//
// Guarantees:
//   - Squads are saved whole, in priority order, as the blob BLOB_SQUADS_FETCH_KEY.
//   - Loading keeps the ids that were saved when they are 0 or above and unique within the
//     blob, so a look-up by a saved id finds its squad; other records get fresh ids (counting
//     up from the number of held squads to the first free id). The priority order is the
//     stored order. A failed read leaves the roster as it was, calls back and saves nothing.
//   - The squad look-ups by id or priority throw std::out_of_range with the text "The
//     SquadManager could not find the given squadID in the playerSquads".
//   - Squad operations raise no notification; the service and the squad windows notify.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/services/IBlobManager.h"
#include "core/IRandom.h"
#include "core/OrderedMap.h"
#include "data/core/PlayerHoldings.h"
#include "heroes/PlayerMercenary.h"
#include "heroes/PlayerSquad.h"

namespace vyk::quillon {
class IGameData;
}

namespace vyk::quillon::mercenary {

class MercenarySharedDataInternal final : public MercenarySharedData {
 public:
  static constexpr int32_t MAX_NUM_SAVED_SQUADS = 10;
  static constexpr const char* BLOB_SQUADS_FETCH_KEY = "PlayerSquadsContainer";
  static constexpr const char* BLOB_LATEST_SQUAD_FETCH_KEY = "CombativeSquadContainer";
  static constexpr const char* BLOB_MISSION_SQUAD_FETCH_KEY = "MissionLatestSquad";
  using SquadPtr = std::shared_ptr<PlayerSquad>;
  using SquadFilter = std::function<bool(const PlayerSquad&)>;
  // Called on the main thread with whether the squads were read.
  using FetchedCallback = std::function<void(bool)>;

  MercenarySharedDataInternal(std::shared_ptr<IGameData> pGameData, std::shared_ptr<IBlobManager> pBlobManager);

  // --- mercenaries ---
  bool HasMercenary(int32_t pMercId) const override { return playerMercs.contains(pMercId); }
  std::shared_ptr<const IPlayerMercenary> GetMercenaryInstance(int32_t pMercId) const override;
  std::shared_ptr<PlayerMercenary> GetMercenary(int32_t pMercId) const;
  void GetOwnedMercenaries(std::vector<std::shared_ptr<const IPlayerMercenary>>& pOutput,
                           const std::function<bool(const IPlayerMercenary&)>& pFilter = nullptr) const override;
  void GetOwnedMercenaryIDs(std::vector<int32_t>& pOutput) const override;
  void GetDefensiveMercenaries(std::vector<std::shared_ptr<const IPlayerMercenary>>& pOutput) const override;
  bool IsMercenaryReadyToRescue(int32_t pMercId, library::IDataCenter* pDataCenter) const override;
  std::shared_ptr<const IPlayerMercenary> FindMercWithEquipped(int64_t pGearUniqueId) const override;
  bool IsMercBusy(int32_t pMercID) const override;
  void SetMercenary(const network::playerdocument::protobuf::MercenaryDTOProto& pRecord);
  void SetMercenaryDEPRECATED(const network::servermessages::MercenaryServerDataDEPRECATED& pRecord);
  void RemoveMerc(int32_t pMercId) { playerMercs.erase(pMercId); }
  void ClearOwnedMercs() { playerMercs.clear(); }
  void Clear() { playerMercs.clear(); }
  // Each skill of the mercenary's definition with a level drawn uniformly from 1 to 9; empty for
  // a mercenary the table lacks. Draws from the process generator unless one is given.
  std::map<int32_t, int32_t> GenerateRandomSkillSet(const IGameData& pGameData, int32_t pMercId) const;
  std::map<int32_t, int32_t> GenerateRandomSkillSet(const IGameData& pGameData, int32_t pMercId,
                                                    library::IRandom& pRandom) const;
  // The mercenary's display filter ("Standard" when the display package names none).
  std::string DisplayFilterOf(int32_t pMercId) const;

  // --- squads ---
  void PostSquadDataToServer();
  void GetSquadsFromServerData(FetchedCallback pOnFetchedCallback);
  bool HasSquad(int32_t pSquadID) const override { return playerSquadsByID.contains(pSquadID); }
  std::shared_ptr<const IPlayerSquad> FindSquad(int32_t pSquadID) const override;
  void GetAllSquads(std::vector<std::shared_ptr<const IPlayerSquad>>& pOutput) const override;
  void GetSquadsOfMerc(int32_t pMercID, std::vector<std::shared_ptr<const IPlayerSquad>>& pOutput) const override;
  SquadPtr GetSquadByID(int32_t pSquadID) const;
  SquadPtr GetSquadByDefensivePriority(int32_t pDefPriority) const;
  void GetAllPlayerSquads(std::vector<SquadPtr>& pOutput, const SquadFilter& pFilter = nullptr) const;
  void GetSquadsMercBelongsTo(int32_t pMercID, std::vector<SquadPtr>& pSquadList) const;
  SquadPtr CreateNewSquad() const { return std::make_shared<PlayerSquad>(FreshSquadId()); }
  SquadPtr CreateNewSquadWithForcefulID(int32_t pID) const { return std::make_shared<PlayerSquad>(pID); }
  SquadPtr CreateAndAddNewSquad();
  // From a saved record (its stored id is not used: the new squad gets a fresh one).
  SquadPtr CreateNewSquad(const SquadServerData& pServerData) const;
  SquadPtr CreateAndAddNewSquad(const SquadServerData& pServerData);
  // Adds (id -> squad) for every held squad the filter accepts; the output is not cleared.
  void GetAllPlayerSquadsMappedByID(std::map<int32_t, SquadPtr>& pOutput, const SquadFilter& pFilter = nullptr) const;
  // The squad last deployed under the key: a free-standing squad with its stored id (not added
  // to the roster), or null when the blob holds no record or cannot be read.
  using LatestSquadCallback = std::function<void(SquadPtr)>;
  void TryGetLatestDeployedSquad(LatestSquadCallback pOnFetchedCallback, const std::string& pKey);
  void SaveSquadAsLatestDeployed(const PlayerSquad& pSquad, const std::string& pKey);
  SquadPtr ClonePlayerSquad(const PlayerSquad& pSquadToClone, const IGameData* pGameData, int32_t pID);
  int32_t GetMaxNumberOfSquads() const { return MAX_NUM_SAVED_SQUADS; }
  bool TryAddNewSquad(const SquadPtr& pSquad);
  bool TryRemoveSquad(int32_t pSquadID);
  void NotifySquadMembershipChanged(int32_t pSquadID, int32_t pMercID, bool pWasAdded);
  void GetAllSquadsByDefensivePrio(std::vector<SquadPtr>& pOutput) const;
  void SetSquadDefensivePriorityIndex(int32_t pSquadID, int32_t pPriority);
  void SetSquadAsDefaultDefender(int32_t pSquadID) { SetSquadDefensivePriorityIndex(pSquadID, 0); }
  int32_t GetSquadDefensivePriority(int32_t pSquadID) const override;
  SquadPtr GetDefaultDefenderSquad() const;
  int32_t GetDefaultDefenderSquadID() const;
  int32_t GetSecondDefenderSquadID() const;
  const std::shared_ptr<PlayerSquadsDataContainer>& GetCurrentSquadsData() const { return currentSquadsData; }
  const std::map<int32_t, std::vector<int32_t>>& MercsToSquads() const { return playerMercsToBelongingSquadIDsMap; }

 private:
  int32_t FreshSquadId() const;
  void ApplyLoadedSquads(const std::shared_ptr<PlayerSquadsDataContainer>& pContainer);

  std::shared_ptr<IGameData> gameData;
  std::shared_ptr<IBlobManager> blobManager;
  library::OrderedMap<int32_t, std::shared_ptr<PlayerMercenary>> playerMercs;
  library::OrderedMap<int32_t, SquadPtr> playerSquadsByID;
  std::vector<SquadPtr> playerSquadsByDefPrio;
  std::map<int32_t, std::vector<int32_t>> playerMercsToBelongingSquadIDsMap;
  std::shared_ptr<PlayerSquadsDataContainer> currentSquadsData;
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};
VYK_TYPE_NAME(MercenarySharedDataInternal, "VYK.Quillon.Mercenary.MercenarySharedDataInternal")

}  // namespace vyk::quillon::mercenary
