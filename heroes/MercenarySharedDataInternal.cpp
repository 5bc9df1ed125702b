/*
 * Keeps the held mercenaries and the squads in memory and moves the squads to and from the blob
 * store. Squads live in three structures that must agree: a map by id, a list whose order is the
 * defensive priority, and an index from each mercenary to the ids of its squads. TryAddNewSquad,
 * TryRemoveSquad and NotifySquadMembershipChanged keep them in step. Changing the roster does not
 * save it; PostSquadDataToServer has to be called afterwards. Blob reads finish later on the main
 * thread and are dropped if the alive token has gone by then.
 */
#include "heroes/MercenarySharedDataInternal.h"

#include <algorithm>
#include <set>
#include <stdexcept>

#include <fmt/format.h>

#include "app/services/IGameData.h"
#include "core/IDataCenter.h"
#include "core/VykRandom.h"
#include "data/core/DisplayPackageGameData.h"
#include "data/core/MercenariesGameData.h"
#include "log/Debug.h"

namespace vyk::quillon::mercenary {

namespace {

constexpr const char* LOG_FILTER = "Mercenary";
constexpr const char* SQUAD_NOT_FOUND = "The SquadManager could not find the given squadID in the playerSquads";
// Both filter words are compared exactly, case included, with the display package's DisplayFilter
// text.
constexpr const char* STANDARD_FILTER = "Standard";
constexpr const char* TURRET_FILTER = "Turret";
constexpr int32_t MERCENARY_INTEL = 3;  // obtainable type of a mercenary's intel

}  // namespace

// Either dependency may be null: each use checks it first, so the roster then works without
// display filters or without storage.
MercenarySharedDataInternal::MercenarySharedDataInternal(std::shared_ptr<IGameData> pGameData,
                                                         std::shared_ptr<IBlobManager> pBlobManager)
    : gameData(std::move(pGameData)), blobManager(std::move(pBlobManager)) {}

// --- mercenaries ---

std::shared_ptr<PlayerMercenary> MercenarySharedDataInternal::GetMercenary(int32_t pMercId) const {
  const auto found = playerMercs.find(pMercId);
  return found == playerMercs.end() ? nullptr : found->second;
}

// Hands out the same object as GetMercenary, as a read-only view, and null for a mercenary that is
// not held.
std::shared_ptr<const IPlayerMercenary> MercenarySharedDataInternal::GetMercenaryInstance(int32_t pMercId) const {
  return GetMercenary(pMercId);
}

std::map<int32_t, int32_t> MercenarySharedDataInternal::GenerateRandomSkillSet(const IGameData& pGameData,
                                                                              int32_t pMercId) const {
  return GenerateRandomSkillSet(pGameData, pMercId, library::VykRandom::Default());
}

// Only builds and returns the levels; no held mercenary is changed. An id the table lacks gives an
// empty map. Passing in the random source lets a caller control the result.
std::map<int32_t, int32_t> MercenarySharedDataInternal::GenerateRandomSkillSet(const IGameData& pGameData,
                                                                              int32_t pMercId,
                                                                              library::IRandom& pRandom) const {
  std::map<int32_t, int32_t> levels;
  const auto table = pGameData.Mercenaries();
  const data::MercenaryData* definition = table ? table->GetMercenaryFromId(pMercId) : nullptr;
  if (definition == nullptr) return levels;
  for (const data::MercenarySkillData& skill : definition->GetSkillData()) levels[skill.SkillId] = pRandom.Range(1, 10);
  return levels;
}

// Without display packages every mercenary counts as Standard, so GetOwnedMercenaries can return
// the whole roster and GetDefensiveMercenaries returns nothing.
std::string MercenarySharedDataInternal::DisplayFilterOf(int32_t pMercId) const {
  const auto packages = gameData ? gameData->DisplayPackages() : nullptr;
  if (!packages) return STANDARD_FILTER;
  return packages->GetFromMercenaryId(pMercId).Get("DisplayFilter", STANDARD_FILTER);
}

// Appends to pOutput without clearing it. An empty filter accepts everyone, and a mercenary the
// filter rejects costs no display lookup.
void MercenarySharedDataInternal::GetOwnedMercenaries(std::vector<std::shared_ptr<const IPlayerMercenary>>& pOutput,
                                                      const std::function<bool(const IPlayerMercenary&)>& pFilter) const {
  for (const auto& [id, mercenary] : playerMercs) {
    if ((!pFilter || pFilter(*mercenary)) && DisplayFilterOf(id) == STANDARD_FILTER) pOutput.push_back(mercenary);
  }
}

void MercenarySharedDataInternal::GetOwnedMercenaryIDs(std::vector<int32_t>& pOutput) const {
  for (const auto& [id, mercenary] : playerMercs) {
    if (DisplayFilterOf(id) == STANDARD_FILTER) pOutput.push_back(id);
  }
}

// Picks the turrets, again appending. A mercenary whose filter is neither Standard nor Turret
// appears in neither this list nor the owned ones, though it is still held.
void MercenarySharedDataInternal::GetDefensiveMercenaries(
    std::vector<std::shared_ptr<const IPlayerMercenary>>& pOutput) const {
  for (const auto& [id, mercenary] : playerMercs) {
    if (DisplayFilterOf(id) == TURRET_FILTER) pOutput.push_back(mercenary);
  }
}

// Tells whether a mercenary not yet held has enough intel. One that is already held is never
// ready, whatever the inventory says.
bool MercenarySharedDataInternal::IsMercenaryReadyToRescue(int32_t pMercId, library::IDataCenter* pDataCenter) const {
  if (HasMercenary(pMercId) || pDataCenter == nullptr) return false;
  const auto table = gameData ? gameData->Mercenaries() : nullptr;
  const data::MercenaryData* definition = table ? table->GetMercenaryFromId(pMercId) : nullptr;
  // A mercenary the table gives no acquisition cannot be rescued.
  if (definition == nullptr || !definition->Acquisition) return false;
  const int32_t required = definition->Acquisition->requiredIntel;
  const auto inventory = pDataCenter->GetData<InventorySharedData>(InventorySharedData::KEY);
  // Intel is stored under the mercenary's own id, and reaching the requirement exactly is enough:
  // with 50 required, 49 is refused and 50 accepted. No inventory means not ready.
  return inventory && inventory->GetObtainableQuantity(MERCENARY_INTEL, pMercId) >= required;
}

std::shared_ptr<const IPlayerMercenary> MercenarySharedDataInternal::FindMercWithEquipped(int64_t pGearUniqueId) const {
  for (const auto& [id, mercenary] : playerMercs) {
    if (mercenary->HasGearEquipped(pGearUniqueId)) return mercenary;
  }
  return nullptr;
}

// A mercenary that is not held counts as busy, so a false result also guarantees that it exists in
// the roster.
bool MercenarySharedDataInternal::IsMercBusy(int32_t pMercID) const {
  const auto mercenary = GetMercenary(pMercID);
  return !mercenary || mercenary->Status() != MercenaryStatus::Idle;
}

// Replaces the whole object instead of updating it: anyone holding a pointer obtained earlier
// keeps seeing the old record and must fetch the mercenary again.
void MercenarySharedDataInternal::SetMercenary(const network::playerdocument::protobuf::MercenaryDTOProto& pRecord) {
  playerMercs.insert_or_assign(pRecord.id, std::make_shared<PlayerMercenary>(pRecord));
}

void MercenarySharedDataInternal::SetMercenaryDEPRECATED(
    const network::servermessages::MercenaryServerDataDEPRECATED& pRecord) {
  playerMercs.insert_or_assign(pRecord.MercId, PlayerMercenary::CreateFromDeprecatedData(pRecord));
}

// --- squads ---

void MercenarySharedDataInternal::PostSquadDataToServer() {
  auto container = std::make_shared<PlayerSquadsDataContainer>();
  container->SquadsData.reserve(playerSquadsByDefPrio.size());
  // Records are written in priority order, not id order. ApplyLoadedSquads adds them back one by
  // one at the end of the list, so this order is what preserves the priorities.
  for (const auto& squad : playerSquadsByDefPrio) container->SquadsData.push_back(squad->ToServerData());
  // The snapshot is updated even when there is no blob manager and the save itself is skipped.
  currentSquadsData = container;
  if (blobManager) blobManager->SaveData(BLOB_SQUADS_FETCH_KEY, *container);
}

// Starts the read and returns before it is done, except without a blob manager, when the callback
// gets false at once. The callback's flag tells a completed read from a failed one; an empty store
// still counts as completed.
void MercenarySharedDataInternal::GetSquadsFromServerData(FetchedCallback pOnFetchedCallback) {
  if (!blobManager) {
    if (pOnFetchedCallback) pOnFetchedCallback(false);
    return;
  }
  // The continuation uses this, so it first checks the token and leaves without touching the
  // roster or calling back if the token has expired.
  auto weak = std::weak_ptr<bool>(alive);
  blobManager->GetData<PlayerSquadsDataContainer>(BLOB_SQUADS_FETCH_KEY)
      ->ThenRunInMainThread([this, weak, pOnFetchedCallback](const PlayerSquadsDataContainer& pContainer) {
        if (weak.expired()) return;
        // The container is only lent to the continuation, so a copy is made that can be kept as
        // the current snapshot.
        ApplyLoadedSquads(std::make_shared<PlayerSquadsDataContainer>(pContainer));
        if (pOnFetchedCallback) pOnFetchedCallback(true);
      })
      ->RecoverInMainThreadWith([weak, pOnFetchedCallback](std::exception_ptr pError) {
        if (weak.expired()) return;
        std::string why = "unknown error";
        // Rethrowing is the way to get at the message inside an exception_ptr. A null pointer or
        // an exception of another type keeps the default text.
        try {
          if (pError) std::rethrow_exception(pError);
        } catch (const std::exception& error) {
          why = error.what();
        } catch (...) {
        }
        // The roster is left as it was and nothing is saved over the stored squads.
        Debug::LogError(LOG_FILTER, fmt::format("The squads could not be read: {}", why));
        if (pOnFetchedCallback) pOnFetchedCallback(false);
      });
}

// Replaces all squads with the stored ones. It works in passes: decide which ids can stay, build
// those squads, give the rest fresh ids, then add everything in stored order so that priorities
// survive.
void MercenarySharedDataInternal::ApplyLoadedSquads(const std::shared_ptr<PlayerSquadsDataContainer>& pContainer) {
  playerSquadsByID.clear();
  playerSquadsByDefPrio.clear();
  playerMercsToBelongingSquadIDsMap.clear();
  size_t records = 0;
  // Null records are not counted, so a container holding only nulls is treated like an empty one:
  // the roster ends up empty and the previous snapshot stays.
  for (const auto& record : pContainer->SquadsData) records += record ? 1 : 0;
  if (records == 0) return;
  currentSquadsData = pContainer;
  // Stored ids that are valid and unique are kept; the others are given fresh ids afterwards.
  std::set<int32_t> seen;
  std::vector<bool> keeps;
  for (const auto& record : pContainer->SquadsData) {
    // The first holder of an id keeps it; negative ids and repeats do not. Stored ids 2, 2, -1
    // give true, false, false.
    keeps.push_back(record && record->ID >= 0 && seen.insert(record->ID).second);
  }
  std::vector<SquadPtr> ordered(pContainer->SquadsData.size());
  for (size_t i = 0; i < pContainer->SquadsData.size(); ++i) {
    if (keeps[i]) ordered[i] = std::make_shared<PlayerSquad>(*pContainer->SquadsData[i]);
  }
  // The kept ids are entered in the map before any fresh id is drawn, because FreshSquadId avoids
  // only the ids it finds there.
  for (const auto& squad : ordered) {
    if (squad) playerSquadsByID.insert_or_assign(squad->ID(), squad);
  }
  for (size_t i = 0; i < pContainer->SquadsData.size(); ++i) {
    if (!keeps[i] && pContainer->SquadsData[i]) {
      // Each new id is registered at once so that the next one differs. With stored ids 2, 2, -1
      // the second squad gets 1 and the third, finding 2 taken, gets 3.
      ordered[i] = std::make_shared<PlayerSquad>(FreshSquadId(),
                                                 std::make_shared<PlayerSquadData>(*pContainer->SquadsData[i]));
      playerSquadsByID.insert_or_assign(ordered[i]->ID(), ordered[i]);
    }
  }
  // The map served only to reserve ids. It must be emptied again, as TryAddNewSquad refuses any id
  // already present.
  playerSquadsByID.clear();
  for (const auto& squad : ordered) {
    // Ids are unique by now, so a refusal can only mean the limit is reached. The squads lost are
    // the last in stored order, those with the lowest priority.
    if (squad && !TryAddNewSquad(squad)) {
      Debug::LogWarning(LOG_FILTER, fmt::format("A stored squad ({}) was not restored: the roster is full.", squad->ID()));
    }
  }
}

// Starts at the squad count and steps past taken ids: ids 0, 1, 5 give 3, while 1, 2 give 3
// because 2 is in use. The id is not reserved, so a second call before the squad is added returns
// the same one.
int32_t MercenarySharedDataInternal::FreshSquadId() const {
  int32_t id = static_cast<int32_t>(playerSquadsByID.size());
  while (playerSquadsByID.contains(id)) ++id;
  return id;
}

// Throws for an unknown id; use FindSquad where a missing squad is an ordinary case.
MercenarySharedDataInternal::SquadPtr MercenarySharedDataInternal::GetSquadByID(int32_t pSquadID) const {
  const auto found = playerSquadsByID.find(pSquadID);
  if (found == playerSquadsByID.end()) throw std::out_of_range(SQUAD_NOT_FOUND);
  return found->second;
}

// Priority 0 is the first defender. Anything outside 0 to the squad count minus one throws.
MercenarySharedDataInternal::SquadPtr MercenarySharedDataInternal::GetSquadByDefensivePriority(int32_t pDefPriority) const {
  if (pDefPriority < 0 || static_cast<size_t>(pDefPriority) >= playerSquadsByDefPrio.size()) {
    throw std::out_of_range(SQUAD_NOT_FOUND);
  }
  return playerSquadsByDefPrio[static_cast<size_t>(pDefPriority)];
}

// Clears pOutput first, unlike GetAllSquads, GetSquadsOfMerc and GetAllPlayerSquadsMappedByID,
// which add to what is there.
void MercenarySharedDataInternal::GetAllPlayerSquads(std::vector<SquadPtr>& pOutput, const SquadFilter& pFilter) const {
  pOutput.clear();
  for (const auto& [id, squad] : playerSquadsByID) {
    if (!pFilter || pFilter(*squad)) pOutput.push_back(squad);
  }
}

// Reads the membership index instead of searching every squad. It appends to the list, and an id
// without a squad behind it is skipped.
void MercenarySharedDataInternal::GetSquadsMercBelongsTo(int32_t pMercID, std::vector<SquadPtr>& pSquadList) const {
  const auto found = playerMercsToBelongingSquadIDsMap.find(pMercID);
  if (found == playerMercsToBelongingSquadIDsMap.end()) return;
  for (const int32_t squadId : found->second) {
    const auto squad = playerSquadsByID.find(squadId);
    if (squad != playerSquadsByID.end()) pSquadList.push_back(squad->second);
  }
}

std::shared_ptr<const IPlayerSquad> MercenarySharedDataInternal::FindSquad(int32_t pSquadID) const {
  const auto found = playerSquadsByID.find(pSquadID);
  return found == playerSquadsByID.end() ? nullptr : found->second;
}

void MercenarySharedDataInternal::GetAllSquads(std::vector<std::shared_ptr<const IPlayerSquad>>& pOutput) const {
  for (const auto& [id, squad] : playerSquadsByID) pOutput.push_back(squad);
}

// The intermediate list is needed because a vector of mutable squad pointers cannot be passed as a
// vector of const ones; the insert converts each element.
void MercenarySharedDataInternal::GetSquadsOfMerc(int32_t pMercID,
                                                  std::vector<std::shared_ptr<const IPlayerSquad>>& pOutput) const {
  std::vector<SquadPtr> squads;
  GetSquadsMercBelongsTo(pMercID, squads);
  pOutput.insert(pOutput.end(), squads.begin(), squads.end());
}

MercenarySharedDataInternal::SquadPtr MercenarySharedDataInternal::CreateAndAddNewSquad() {
  auto squad = CreateNewSquad();
  return TryAddNewSquad(squad) ? squad : nullptr;
}

// Builds a squad outside the roster, with a fresh id in place of the record's. It takes part in
// defence and lookups only after TryAddNewSquad.
MercenarySharedDataInternal::SquadPtr MercenarySharedDataInternal::CreateNewSquad(
    const SquadServerData& pServerData) const {
  return std::make_shared<PlayerSquad>(FreshSquadId(), std::make_shared<PlayerSquadData>(pServerData));
}

// Returns null when the roster is full, and the squad just built is then discarded.
MercenarySharedDataInternal::SquadPtr MercenarySharedDataInternal::CreateAndAddNewSquad(
    const SquadServerData& pServerData) {
  auto squad = CreateNewSquad(pServerData);
  return TryAddNewSquad(squad) ? squad : nullptr;
}

void MercenarySharedDataInternal::GetAllPlayerSquadsMappedByID(std::map<int32_t, SquadPtr>& pOutput,
                                                               const SquadFilter& pFilter) const {
  for (const auto& [id, squad] : playerSquadsByID) {
    if (!pFilter || pFilter(*squad)) pOutput.insert_or_assign(id, squad);
  }
}

// Reads a single squad kept under its own key and leaves the roster alone. The callback gets null
// both when nothing is stored and when the read fails; only the failure is logged.
void MercenarySharedDataInternal::TryGetLatestDeployedSquad(LatestSquadCallback pOnFetchedCallback,
                                                            const std::string& pKey) {
  if (!blobManager) {
    if (pOnFetchedCallback) pOnFetchedCallback(nullptr);
    return;
  }
  auto weak = std::weak_ptr<bool>(alive);
  blobManager->GetData<PlayerSquadsDataContainer>(pKey)
      ->ThenRunInMainThread([weak, pOnFetchedCallback](const PlayerSquadsDataContainer& pContainer) {
        if (weak.expired() || !pOnFetchedCallback) return;
        const auto& records = pContainer.SquadsData;
        if (records.empty() || !records.front()) {
          pOnFetchedCallback(nullptr);
          return;
        }
        // This squad is detached: it is in neither the id map nor the priority list.
        pOnFetchedCallback(std::make_shared<PlayerSquad>(*records.front()));
      })
      ->RecoverInMainThreadWith([weak, pOnFetchedCallback, pKey](std::exception_ptr) {
        if (weak.expired()) return;
        Debug::LogWarning(LOG_FILTER, fmt::format("The latest deployed squad under \"{}\" could not be read.", pKey));
        if (pOnFetchedCallback) pOnFetchedCallback(nullptr);
      });
}

// Stores the squad as the only record of a container, the layout TryGetLatestDeployedSquad
// expects. The key must differ from the roster's own, since both hold the same kind of container.
void MercenarySharedDataInternal::SaveSquadAsLatestDeployed(const PlayerSquad& pSquad, const std::string& pKey) {
  PlayerSquadsDataContainer container;
  container.SquadsData.push_back(pSquad.ToServerData());
  if (blobManager) blobManager->SaveData(pKey, container);
}

// Copies members and their positions into a new squad that is not added to the roster. The icon is
// copied too unless the id is -1.
MercenarySharedDataInternal::SquadPtr MercenarySharedDataInternal::ClonePlayerSquad(const PlayerSquad& pSquadToClone,
                                                                                    const IGameData* pGameData,
                                                                                    int32_t pID) {
  auto clone = CreateNewSquadWithForcefulID(pID);
  if (pID != -1) clone->SetIcon(pSquadToClone.GetSquadIcon());
  for (const int32_t member : pSquadToClone.SquadData()->MemberMercIDs()) {
    clone->TryAddMemberAtPosition(member, pSquadToClone.GetMercCurrentPosition(member), this, pGameData);
  }
  return clone;
}

// The one entrance to the roster: refuses null, a full roster and an id already held, and changes
// nothing in those cases.
bool MercenarySharedDataInternal::TryAddNewSquad(const SquadPtr& pSquad) {
  if (!pSquad || playerSquadsByID.size() >= static_cast<size_t>(MAX_NUM_SAVED_SQUADS) ||
      playerSquadsByID.contains(pSquad->ID())) {
    return false;
  }
  playerSquadsByID.insert_or_assign(pSquad->ID(), pSquad);
  // Needs the map entry made just above, because the priority call looks the squad up by id and
  // throws if it is absent. Priority -1 puts the squad last.
  SetSquadDefensivePriorityIndex(pSquad->ID(), -1);
  // A squad with id -1 is held and ranked but kept out of the membership index, the same exception
  // NotifySquadMembershipChanged makes.
  if (pSquad->ID() == -1) return true;
  for (const int32_t member : pSquad->SquadData()->MemberMercIDs()) {
    auto& squads = playerMercsToBelongingSquadIDsMap[member];
    if (std::find(squads.begin(), squads.end(), pSquad->ID()) == squads.end()) squads.push_back(pSquad->ID());
  }
  return true;
}

bool MercenarySharedDataInternal::TryRemoveSquad(int32_t pSquadID) {
  const auto found = playerSquadsByID.find(pSquadID);
  if (found == playerSquadsByID.end()) return false;
  // Takes its own reference, since the map entry is erased below while the squad is still needed
  // to find it in the priority list.
  const SquadPtr squad = found->second;
  // Must come before the map entry is erased: notifications for a squad no longer in the map are
  // ignored, which would leave stale ids in the index.
  for (const int32_t member : squad->SquadData()->MemberMercIDs()) NotifySquadMembershipChanged(pSquadID, member, false);
  // The squads behind it each move up one place, so removing the first makes the second the
  // default defender.
  playerSquadsByDefPrio.erase(std::remove(playerSquadsByDefPrio.begin(), playerSquadsByDefPrio.end(), squad),
                              playerSquadsByDefPrio.end());
  playerSquadsByID.erase(pSquadID);
  return true;
}

// Keeps the index in step when a member joins or leaves. Squads outside the roster are ignored,
// and repeated calls do no harm: an id is listed once, and removing an absent one has no effect.
void MercenarySharedDataInternal::NotifySquadMembershipChanged(int32_t pSquadID, int32_t pMercID, bool pWasAdded) {
  if (pSquadID == -1 || !playerSquadsByID.contains(pSquadID)) return;
  if (pWasAdded) {
    auto& squads = playerMercsToBelongingSquadIDsMap[pMercID];
    if (std::find(squads.begin(), squads.end(), pSquadID) == squads.end()) squads.push_back(pSquadID);
    return;
  }
  const auto found = playerMercsToBelongingSquadIDsMap.find(pMercID);
  if (found == playerMercsToBelongingSquadIDsMap.end()) return;
  auto& squads = found->second;
  squads.erase(std::remove(squads.begin(), squads.end(), pSquadID), squads.end());
  // Drops the entry with its last squad, so a mercenary without squads has no entry at all.
  if (squads.empty()) playerMercsToBelongingSquadIDsMap.erase(found);
}

void MercenarySharedDataInternal::GetAllSquadsByDefensivePrio(std::vector<SquadPtr>& pOutput) const {
  pOutput.assign(playerSquadsByDefPrio.begin(), playerSquadsByDefPrio.end());
}

// Moves a squad to a place in the defence order, or adds it if it is not ranked yet. An unknown id
// throws before anything changes.
void MercenarySharedDataInternal::SetSquadDefensivePriorityIndex(int32_t pSquadID, int32_t pPriority) {
  const SquadPtr squad = GetSquadByID(pSquadID);
  const auto held = std::find(playerSquadsByDefPrio.begin(), playerSquadsByDefPrio.end(), squad);
  if (held != playerSquadsByDefPrio.end()) {
    if (held - playerSquadsByDefPrio.begin() == pPriority) return;
    playerSquadsByDefPrio.erase(held);
  }
  // The place is counted after the squad has been taken out. From A, B, C, moving A to 1 gives B,
  // A, C; moving it to 2 finds only two squads left and appends, giving B, C, A. Negative or too
  // large values also mean last.
  if (pPriority < 0 || static_cast<size_t>(pPriority) >= playerSquadsByDefPrio.size()) {
    playerSquadsByDefPrio.push_back(squad);
  } else {
    playerSquadsByDefPrio.insert(playerSquadsByDefPrio.begin() + pPriority, squad);
  }
}

// An unknown id throws, whereas -1 means the squad is held but not ranked.
int32_t MercenarySharedDataInternal::GetSquadDefensivePriority(int32_t pSquadID) const {
  const SquadPtr squad = GetSquadByID(pSquadID);
  const auto held = std::find(playerSquadsByDefPrio.begin(), playerSquadsByDefPrio.end(), squad);
  return held == playerSquadsByDefPrio.end() ? -1 : static_cast<int32_t>(held - playerSquadsByDefPrio.begin());
}

// The default defender is simply whichever squad is first in priority, so reordering or removing
// squads can change it. Null when there are none.
MercenarySharedDataInternal::SquadPtr MercenarySharedDataInternal::GetDefaultDefenderSquad() const {
  return playerSquadsByDefPrio.empty() ? nullptr : playerSquadsByDefPrio.front();
}

int32_t MercenarySharedDataInternal::GetDefaultDefenderSquadID() const {
  return playerSquadsByDefPrio.empty() ? -1 : playerSquadsByDefPrio.front()->ID();
}

// Needs at least two ranked squads; with one or none it gives -1.
int32_t MercenarySharedDataInternal::GetSecondDefenderSquadID() const {
  return playerSquadsByDefPrio.size() < 2 ? -1 : playerSquadsByDefPrio[1]->ID();
}

}  // namespace vyk::quillon::mercenary
