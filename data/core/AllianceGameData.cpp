/*
 * Answers look-ups on the decoded alliance table (banners, rank names, variables, research,
 * donation requests) and decides what a member's rank permits. The constructor indexes banners and
 * rank name styles by id; the other look-ups search the storage directly. Permission checks do not
 * read the alliance table: they fetch a condition from the privilege or display package table of
 * IGameData and let the evaluator judge it with the rank's number as the level. A look-up that
 * misses gives null, an empty result or a default, not an error.
 */
#include "data/core/AllianceGameData.h"

#include "app/services/IGameData.h"
#include "records/CSVToJSONUtil.h"
#include "data/core/BoostableUtil.h"
#include "data/core/DisplayPackageGameData.h"
#include "data/core/ILevelConditionEvaluator.h"
#include "data/core/PrivilegeGameData.h"
#include "records/TableLookup.h"
#include "data/core/TableIndex.h"

namespace vyk::quillon {

namespace {

// The number serves both to compare ranks, where the higher one outranks the lower, and as the
// level given to the evaluator, so renumbering the ranks changes both.
int32_t RankNumber(AllianceMemberRank pRank) { return static_cast<int32_t>(pRank); }

// The index keeps the address of each row, so the list must not grow or be replaced while the
// index is in use. An absent list is treated as empty.
template <class Row>
void IndexById(const std::optional<std::vector<Row>>& pRows, library::OrderedMap<int32_t, const Row*>& pIndex,
               std::string_view pWhat) {
  for (const Row& row : OrEmpty(pRows)) AddUnique(pIndex, row.ID, &row, pWhat);
}

// Gives the look-ups that return a reference a list that outlives the call. Callers cannot tell a
// missing entry from one that lists nothing.
const std::vector<data::Obtainable>& NoObtainables() {
  static const std::vector<data::Obtainable> empty;
  return empty;
}

}  // namespace

AllianceGameData::AllianceGameData(data::AllianceGameDataStorage pStorage) : storage(std::move(pStorage)) {
  // Indexes the member, not pStorage, which has already been moved from. The pointers lead into
  // this object's own storage, so that storage has to stay unchanged for as long as the indexes
  // are used.
  IndexById(storage.allianceBannerData, bannerDictionary, "AllianceData banners");
  IndexById(storage.allianceRankNameStyleData, rankNameStyleDictionary, "AllianceData rank name styles");
}

std::shared_ptr<const AllianceGameData> AllianceGameData::Create(const std::string& pBinaryData) {
  return std::make_shared<const AllianceGameData>(DecodeTableFile<data::AllianceGameDataStorage>(pBinaryData));
}

// --- banners, rank names, variables -------------------------------------------------------------

const data::AllianceBannerData* AllianceGameData::GetBannerData(int32_t pID) const {
  auto found = bannerDictionary.find(pID);
  return found == bannerDictionary.end() ? nullptr : found->second;
}

// Empty both for an unknown id and for a banner without an image name.
std::string AllianceGameData::GetBannerSpriteName(int32_t pID) const {
  const auto* banner = GetBannerData(pID);
  return banner && banner->ImageName ? *banner->ImageName : std::string();
}

std::vector<data::AllianceBannerData> AllianceGameData::GetBannerList() const {
  return storage.allianceBannerData.value_or(std::vector<data::AllianceBannerData>());
}

std::string AllianceGameData::GetRankStyleTextID(int32_t pStyle) const {
  auto found = rankNameStyleDictionary.find(pStyle);
  return found == rankNameStyleDictionary.end() ? std::string() : found->second->NameTextID.value_or(std::string());
}

// Two look-ups in turn: the style by its id, then the rank within that style. A miss in either
// gives an empty text.
std::string AllianceGameData::GetRankTextID(int32_t pStyle, int32_t pRank) const {
  auto found = rankNameStyleDictionary.find(pStyle);
  return found == rankNameStyleDictionary.end() ? std::string() : GetTextIDForRank(*found->second, pRank);
}

std::string AllianceGameData::GetTextIDForRank(const data::RankNameStyleData& pStyle, int32_t pRank) {
  const std::string* text = pStyle.rankIdToTextId ? FindRow(*pStyle.rankIdToTextId, pRank) : nullptr;
  return text ? *text : std::string();
}

// The texts come leader first, but rank numbers rise towards the leader, so the list is read
// backwards. With three texts, rank 1 takes index 2 (the last) and rank 3 takes index 0 (the
// leader's).
data::RankNameStyleData AllianceGameData::MakeRankNameStyle(int32_t pID, std::string pDebugName,
                                                            std::string pNameTextID,
                                                            const std::vector<std::string>& pRankTextIdsFromLeader) {
  data::RankNameStyleData style;
  style.ID = pID;
  style.DebugName = std::move(pDebugName);
  style.NameTextID = std::move(pNameTextID);
  // The map has to exist before the loop writes to it; an empty text list thus leaves a present
  // but empty map.
  style.rankIdToTextId.emplace();
  const int32_t count = static_cast<int32_t>(pRankTextIdsFromLeader.size());
  for (int32_t rank = 1; rank <= count; ++rank) {
    style.rankIdToTextId->insert_or_assign(rank, pRankTextIdsFromLeader[static_cast<size_t>(count - rank)]);
  }
  return style;
}

// One object, built on first use and shared by all callers, so a change made through the pointer
// would show in every defaulted variable.
const std::shared_ptr<data::BoostableLong>& AllianceGameData::DefaultValue() {
  static const std::shared_ptr<data::BoostableLong> value =
      std::make_shared<data::BoostableLong>(0, std::vector<int32_t>(), std::string(data::BoostableNumber::PLAYER));
  return value;
}

// An unknown name, or a name whose entry is absent, yields a stand-alone variable: the name asked
// for, its hash as the id and the shared zero value. The caller gets no sign that the table lacked
// it.
data::AllianceVariable AllianceGameData::GetVariable(std::string_view pName) const {
  auto found = storage.allianceVariableByName.find(pName);
  if (found != storage.allianceVariableByName.end() && found->second) return *found->second;
  return data::AllianceVariable{std::string(pName), CSVToJSONUtil::GetStringHash(pName), DefaultValue()};
}

// --- permissions -----------------------------------------------------------------------------

bool AllianceGameData::HasPermission(AllianceMemberRank pRank, std::string_view pPrivilegeRef,
                                     ILevelConditionEvaluator& pEvaluator, const IGameData& pGameData) {
  const auto privileges = pGameData.Privileges();
  // Without a privilege table or a reference the answer is a refusal, not an error.
  if (!privileges || pPrivilegeRef.empty()) return false;
  const std::string condition = privileges->GetCondition(pPrivilegeRef);
  // A privilege without a condition is refused too, and the evaluator is not asked about an empty
  // text.
  return !condition.empty() && pEvaluator.EvaluateAtLevel(condition, RankNumber(pRank));
}

library::OrderedMap<std::string, library::Value> AllianceGameData::GetAllPermissionsForRank(
    AllianceMemberRank pRank, ILevelConditionEvaluator& pEvaluator, const IGameData& pGameData) {
  library::OrderedMap<std::string, library::Value> answers;
  const auto privileges = pGameData.Privileges();
  if (!privileges) return answers;
  for (const std::string& name : privileges->GetPrivilegeRefs()) {
    // Refusals are stored as false, so each listed privilege has an entry; an empty map means
    // there was no table or it listed none.
    answers.insert_or_assign(name, library::Value(HasPermission(pRank, name, pEvaluator, pGameData)));
  }
  return answers;
}

// Goes by the preview condition in the display package, not by the privilege's own condition that
// HasPermission evaluates, so the two can differ for the same rank and name.
std::vector<data::DisplayPackageData> AllianceGameData::GetAllDisplayedPermissionsForRank(
    AllianceMemberRank pRank, ILevelConditionEvaluator& pEvaluator, const IGameData& pGameData) {
  std::vector<data::DisplayPackageData> shown;
  const auto privileges = pGameData.Privileges();
  const auto packages = pGameData.DisplayPackages();
  if (!privileges || !packages) return shown;
  for (const std::string& name : privileges->GetPrivilegeRefs()) {
    if (name.empty()) continue;
    const data::DisplayPackageData& package = packages->GetFromName(name);
    // Compared by address, not by contents, which works only while both calls return references to
    // the one shared empty package; binding `package` as a copy would break the test.
    if (&package == &packages->EmptyPackage()) continue;
    const std::string preview = package.Get(PREVIEW_CONDITION_KEY);
    // A package without a preview condition is left out for every rank.
    if (preview.empty()) continue;
    if (pEvaluator.EvaluateAtLevel(preview, RankNumber(pRank))) shown.push_back(package);
  }
  return shown;
}

// The target must rank strictly lower, so equals cannot kick each other: rank 4 may kick rank 3
// but not another 4. The number test comes first and spares the evaluator when it fails.
bool AllianceGameData::CanKickTarget(AllianceMemberRank pRank, AllianceMemberRank pTargetRank,
                                     ILevelConditionEvaluator& pEvaluator, const IGameData& pGameData) {
  return RankNumber(pTargetRank) < RankNumber(pRank) && HasPermission(pRank, KICK_MEMBERS, pEvaluator, pGameData);
}

// The target must lie strictly between 0 and the acting rank: with the privilege, rank 4 may
// promote ranks 1 to 3, but not rank 0 or another 4.
bool AllianceGameData::CanPromoteTarget(AllianceMemberRank pRank, AllianceMemberRank pTargetRank,
                                        ILevelConditionEvaluator& pEvaluator, const IGameData& pGameData) {
  return RankNumber(pTargetRank) > 0 && HasPermission(pRank, PROMOTE_MEMBERS, pEvaluator, pGameData) &&
         RankNumber(pTargetRank) < RankNumber(pRank);
}

// Uses the same rank limits as CanPromoteTarget, with the demote privilege in place of the promote
// one.
bool AllianceGameData::CanDemoteTarget(AllianceMemberRank pRank, AllianceMemberRank pTargetRank,
                                       ILevelConditionEvaluator& pEvaluator, const IGameData& pGameData) {
  return RankNumber(pTargetRank) > 0 && HasPermission(pRank, DEMOTE_MEMBERS, pEvaluator, pGameData) &&
         RankNumber(pTargetRank) < RankNumber(pRank);
}

bool AllianceGameData::CanPromoteOrDemoteTarget(AllianceMemberRank pRank, AllianceMemberRank pTargetRank,
                                                ILevelConditionEvaluator& pEvaluator, const IGameData& pGameData) {
  // True only when the rank holds both privileges. The rank limits are checked once, inside
  // CanDemoteTarget, since they are the same for promoting.
  return HasPermission(pRank, PROMOTE_MEMBERS, pEvaluator, pGameData) &&
         CanDemoteTarget(pRank, pTargetRank, pEvaluator, pGameData);
}

// --- alliance research -------------------------------------------------------------------------

const data::AllianceResearch* AllianceGameData::GetAllianceResearch(int32_t pId) const {
  return FindRow(storage.researchById, pId);
}

// Replaces whatever the caller's list held, so one list can be reused between calls; the ids come
// in the table's own order.
void AllianceGameData::GetAllianceResearchIDs(std::vector<int32_t>& pIdList) const {
  pIdList.clear();
  for (const auto& [id, research] : storage.researchById) pIdList.push_back(id);
}

const data::AllianceResearchLevelData* AllianceGameData::GetLevelData(const data::AllianceResearch& pResearch,
                                                                      int32_t pLevel) {
  return FindRow(pResearch.dataByResearchLevel, pLevel);
}

// Null means the research or the level is unknown; a known level without targets gives a pointer
// to an empty list.
const std::vector<data::AllianceResearchCostTarget>* AllianceGameData::GetAllianceResearchCostTargets(
    int32_t pResearchId, int32_t pResearchLevel) const {
  const auto* research = GetAllianceResearch(pResearchId);
  const auto* level = research ? GetLevelData(*research, pResearchLevel) : nullptr;
  return level ? &level->costTargets : nullptr;
}

// Costs are keyed by a cost id of their own, not by the research id, and then by level. Null when
// either key is missing.
const data::AllianceResearchCost* AllianceGameData::GetAllianceResearchCost(int32_t pCostId, int32_t pLevel) const {
  const auto* byLevel = FindRow(storage.researchCostsByCostIdThenLevel, pCostId);
  return byLevel ? FindRow(*byLevel, pLevel) : nullptr;
}

// --- donation requests -------------------------------------------------------------------------

void AllianceGameData::GetAllianceRequestBucketIds(std::vector<int32_t>& pList) const {
  pList.clear();
  for (const auto& [id, bucket] : storage.requestById) pList.push_back(id);
}

const data::AllianceRequestBucket* AllianceGameData::GetRequestById(int32_t pId) const {
  return FindRow(storage.requestById, pId);
}

const data::AllianceRequest* AllianceGameData::GetRequest(int32_t pId, int32_t pIndex) const {
  const auto* bucket = GetRequestById(pId);
  // Valid indexes run from 0 to size - 1: in a bucket of three requests, 2 is the last and 3 gives
  // null, as does an unknown bucket id.
  if (!bucket || pIndex < 0 || static_cast<size_t>(pIndex) >= bucket->requests.size()) return nullptr;
  return &bucket->requests[static_cast<size_t>(pIndex)];
}

// What a request asks for and what a contributor earns both come from this one table, under
// different ids. The reference leads into the storage or to the shared empty list, so it must not
// be kept beyond this object's life.
const std::vector<data::Obtainable>& AllianceGameData::GetObtainables(int32_t pObtainablesId, int32_t pLevel) const {
  const auto* byLevel = FindRow(storage.requestObtainablesByIdThenLevel, pObtainablesId);
  const auto* obtainables = byLevel ? FindRow(*byLevel, pLevel) : nullptr;
  return obtainables ? *obtainables : NoObtainables();
}

const std::vector<data::Obtainable>& AllianceGameData::GetRequestObtainables(int32_t pId, int32_t pIndex,
                                                                             library::IDataCenter& pDataCenter) const {
  const auto* request = GetRequest(pId, pIndex);
  return request ? GetRequestObtainables(*request, pDataCenter) : NoObtainables();
}

const std::vector<data::Obtainable>& AllianceGameData::GetRequestObtainables(const data::AllianceRequest& pRequest,
                                                                             library::IDataCenter& pDataCenter) const {
  // The request level is a boostable number, worked out anew on each call and not cached here. A
  // list fetched earlier does not follow a later change of level.
  return GetObtainables(pRequest.obtainablesId, BoostableUtil::GetValue(pRequest.RequestLevel, pDataCenter));
}

const std::vector<data::Obtainable>& AllianceGameData::GetRequestContributionObtainables(
    int32_t pId, int32_t pIndex, library::IDataCenter& pDataCenter) const {
  const auto* request = GetRequest(pId, pIndex);
  // The request's level also picks the contributor's reward; only the obtainables id differs from
  // GetRequestObtainables.
  return request ? GetObtainables(request->contributionRewardObtainablesId,
                                  BoostableUtil::GetValue(request->RequestLevel, pDataCenter))
                 : NoObtainables();
}

}  // namespace vyk::quillon
